#include "Engine/Video/CameraChannels.h"

#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFile.h"

namespace {

struct eCameraChannel {
    const char* name;
    const char* unit;
    eCameraQuantity quantity;
    double divider;
};

/// The camera's values are stored as whole steps: a tenth of a km/h, and for positions the 1e-7 degree in which the
/// loggers record theirs, so that both lie on one grid.
constexpr std::array<eCameraChannel, 3> kChannels{{{"speed", "km/h", eCameraQuantity::Speed, 10},
                                                   {"latitude", "°", eCameraQuantity::Latitude, 1e7},
                                                   {"longitude", "°", eCameraQuantity::Longitude, 1e7}}};

constexpr int kInterval = theTicksPerSample[kFrequency20Hz];

/// A descriptor that is still there stays, with what the user has set in it.
void describe(int slot, const eCameraChannel& channel)
{
    if (theLogMap.channel(slot).name != wxString(kCameraGroupName) + "." + channel.name)
        theLogMap.setComputedChannel({slot, channel.name, fromUtf8(channel.unit)}, {}, true);
    theLogMap.channel(slot).setDivider(channel.divider);
}

void appendZeros(eLogChannelData& data, int tick, int ticks)
{
    if (ticks >= kInterval)
        data.bufferFor(kFrequency20Hz, tick).appendEach<std::int32_t>(ticks / kInterval, [](int) { return 0; });
}

/// `written` is the tick behind the samples so far; so is the result.
int appendFile(eLogChannelData& data, int written, const eVideoFile& file, const eCameraChannel& channel)
{
    eCameraSeries series = readCameraTelemetry(file.telemetry, channel.quantity);
    if (series.sampleRate > kCameraChannelHz)
        series.values = resampleToRate(series.values, series.sampleRate, kCameraChannelHz);

    const int firstTick = truncateToInt((1000 * series.startTime + file.start) / kMillisecondsPerTick);
    const int skipped = firstTick < 0 ? -(firstTick / kInterval) : 0;
    const int start = std::max(firstTick, 0);
    const int count = std::min(clampToInt(std::ssize(series.values) - skipped), (kEndOfTime / 2 - start) / kInterval);
    if (count <= 0)
        return written;

    appendZeros(data, written, start - written);
    data.bufferFor(kFrequency20Hz, start).appendEach<std::int32_t>(count, [&](int index) {
        return truncateToInt(channel.divider * series.values[skipped + index]);
    });
    return start + count * kInterval;
}

void fill(int slot, std::span<const eVideoFile> files, const eCameraChannel& channel)
{
    eLogChannelData& data = theLogStore.ensureChannelData(slot);
    data.clear();
    int written = 0;
    for (const eVideoFile& file : files)
        written = appendFile(data, written, file, channel);
    appendZeros(data, written, theLogStore.visibleTickCount - 1 - written);
}

}  // namespace

void eCameraChannels::refresh(std::span<const eVideoFile> files)
{
    if (theLogMap.channelCount() == 0)
        return;
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        if (m_slots[i] == kNoSlot)
            m_slots[i] = theLogMap.findFreeGoProSlot();
        if (m_slots[i] == kNoSlot)
            continue;
        describe(m_slots[i], kChannels[i]);
        fill(m_slots[i], files, kChannels[i]);
    }
}

void eCameraChannels::remove()
{
    for (int& slot : m_slots) {
        if (slot == kNoSlot)
            continue;
        theLogStore.removeChannelData(slot);
        theLogMap.freeSlot(std::exchange(slot, kNoSlot));
    }
}
