#include "Engine/Formats/FrameSamples.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

namespace {

/// The callers have made sure that the bytes are there. This is the innermost loop of loading a log.
template <typename Sample>
Sample sampleAt(const std::uint8_t* bytes)
{
    if constexpr (std::is_same_v<Sample, eArraySample>) {
        eArraySample sample;
        std::copy_n(bytes, sample.size(), sample.begin());
        return sample;
    } else if constexpr (sizeof(Sample) == 4) {
        return static_cast<Sample>(sampleAt<std::uint16_t>(bytes)) << 16 | sampleAt<std::uint16_t>(bytes + 2);
    } else if constexpr (sizeof(Sample) == 2) {
        return static_cast<Sample>(bytes[0] << 8 | bytes[1]);
    } else {
        return bytes[0];
    }
}

/// Stores `count` samples, the i-th of which lies at `first + offsetOf(i)`.
template <typename Sample, typename Offset>
void storeSamples(eLogChannelData& channel, int frequencyIndex, const std::uint8_t* first, int count, Offset offsetOf)
{
    eLogBuffer& buffer = channel.bufferFor(frequencyIndex, theLogStore.tickCount);
    if (count == 1)
        buffer.append(sampleAt<Sample>(first + offsetOf(0)));
    else
        buffer.appendEach<Sample>(count, [&](int index) { return sampleAt<Sample>(first + offsetOf(index)); });
}

eLogChannelData* channelOf(int id, const eIdRemap& idRemap)
{
    const int slot = idRemap[id];
    return slot < kChannelSlotCount ? &theLogStore.ensureChannelData(slot) : nullptr;
}

using eTrack = eDataFramePlan::eTrack;

/// Returns the first id behind the channels of the width of the one at `id`, after adding a track for each. A channel
/// of this width that the run cuts off at its end is passed over with the ids that the run holds of it; a channel of
/// another width is left to the caller.
int addTracksOfWidth(const eIdRun& run, int id, int runOffset, const eIdRemap& idRemap, std::vector<eTrack>& tracks)
{
    const int bytes = static_cast<int>(channelOf(id, idRemap)->width());
    const int bytesPerId = std::min(bytes, 2);
    const int ids = bytes / bytesPerId;
    const int count = run.samplesPerFrame();
    const int stride = run.idCount * bytesPerId;

    const int endId = run.firstId + run.idCount;
    for (; id < endId; id += ids) {
        eLogChannelData* channel = channelOf(id, idRemap);
        if (!channel || static_cast<int>(channel->width()) != bytes)
            return id;
        if (id + ids > endId)
            return endId;
        const int offset = runOffset + (id - run.firstId) * bytesPerId;
        tracks.push_back({.channel = channel,
                          .width = bytes,
                          .frequencyIndex = run.frequencyIndex,
                          .offset = offset,
                          .stride = stride,
                          .count = count,
                          .end = count > 0 ? offset + (count - 1) * stride + bytes : offset});
    }
    return endId;
}

/// A run's samples lie from `runOffset` on, and an id takes `bytesPerId` of each reading.
void addTracks(const eIdRun& run, int bytesPerId, int runOffset, const eIdRemap& idRemap, std::vector<eTrack>& tracks)
{
    for (int id = run.firstId; id < run.firstId + run.idCount;) {
        const eLogChannelData* channel = channelOf(id, idRemap);
        if (!channel || (channel->width() == eSampleWidth::Bits8) != (bytesPerId == 1))
            ++id;
        else
            id = addTracksOfWidth(run, id, runOffset, idRemap, tracks);
    }
}

/// The buffer that the channel gives for the tick, which the track keeps when `mayContinue`: it then is, while it
/// ends at the tick, the one that the channel would give.
[[gnu::noinline]] eLogBuffer& askForBuffer(eTrack& track, int tick, bool mayContinue)
{
    eLogBuffer& buffer = track.channel->bufferFor(track.frequencyIndex, tick);
    track.buffer = mayContinue && &buffer == track.channel->buffers().back().get() ? &buffer : nullptr;
    return buffer;
}

/// The samples must all be there. This is the innermost loop of loading a log.
template <typename Sample>
[[gnu::always_inline]] inline void storeTrack(eTrack& track, const std::uint8_t* samples, int tick, bool mayContinue)
{
    eLogBuffer* buffer = track.buffer;
    if (!mayContinue || !buffer || buffer->endTick() != tick) [[unlikely]]
        buffer = &askForBuffer(track, tick, mayContinue);
    const std::uint8_t* first = samples + track.offset;
    if (track.count == 1)
        buffer->append(sampleAt<Sample>(first));
    else
        buffer->appendEach<Sample>(track.count,
                                   [&](int index) { return sampleAt<Sample>(first + index * track.stride); });
}

/// Only the tracks whose samples are all there.
void storeTrackOfWidth(eTrack& track, eByteSpan samples, int tick, bool mayContinue)
{
    if (static_cast<std::size_t>(track.end) > samples.size())
        return;
    switch (track.width) {
    case 1: return storeTrack<std::uint8_t>(track, samples.data(), tick, mayContinue);
    case 2: return storeTrack<std::uint16_t>(track, samples.data(), tick, mayContinue);
    case 4: return storeTrack<std::uint32_t>(track, samples.data(), tick, mayContinue);
    default: return storeTrack<eArraySample>(track, samples.data(), tick, mayContinue);
    }
}

template <typename Sample>
void storeTracks(std::span<eTrack> tracks, const std::uint8_t* samples, int tick)
{
    for (eTrack& track : tracks)
        storeTrack<Sample>(track, samples, tick, true);
}

template <typename Sample>
void storeProfileRun(const eSampleRun& run, eByteSpan data, const eIdRemap& idRemap)
{
    constexpr int kBytes = sizeof(Sample);
    constexpr int kIds = kBytes == 4 ? 2 : 1;
    const auto offsetOf = [&](int index) { return run.offsets[index]; };

    int count = run.samplesPerFrame();
    const int endId = run.firstId + run.idCount;
    for (int id = run.firstId, offset = 0; id < endId; id += kIds, offset += kBytes) {
        while (offset + offsetOf(count - 1) + kBytes > static_cast<int>(data.size())) {
            if (--count == 0)
                return;
        }
        eLogChannelData* channel = channelOf(id, idRemap);
        if (channel && static_cast<int>(channel->width()) == kBytes)
            storeSamples<Sample>(*channel, run.frequencyIndex, &data[offset], count, offsetOf);
    }
}

constexpr std::array kTrackWidths{1, 2, 4, 16};

}  // namespace

eDataFramePlan::eDataFramePlan(eByteSpan entries, int wideIdStart)
    : m_entries(entries.begin(), entries.end()), m_wideIdStart(wideIdStart)
{
}

void eDataFramePlan::build(const eIdRemap& idRemap)
{
    m_tracks.clear();
    eByteReader entries(m_entries);
    int offset = 0;
    while (entries.has(kRunEntrySize)) {
        const eIdRun run = readDataFrameEntry(entries);
        const int bytesPerId = run.firstId < m_wideIdStart ? 1 : 2;
        addTracks(run, bytesPerId, offset, idRemap, m_tracks);
        offset += run.idCount * run.samplesPerFrame() * bytesPerId;
    }
    m_sampleBytes = static_cast<std::size_t>(offset);

    std::vector<const eLogChannelData*> channels;
    channels.reserve(m_tracks.size());
    for (const eTrack& track : m_tracks)
        channels.push_back(track.channel);
    std::sort(channels.begin(), channels.end());
    m_isSorted = std::adjacent_find(channels.begin(), channels.end()) == channels.end();
    if (!m_isSorted)
        return;
    std::stable_sort(m_tracks.begin(), m_tracks.end(),
                     [](const eTrack& a, const eTrack& b) { return a.width < b.width; });
    for (std::size_t width = 0; width < kTrackWidths.size(); ++width) {
        m_widthEnds[width] = static_cast<std::size_t>(
            std::partition_point(m_tracks.begin(), m_tracks.end(),
                                 [&](const eTrack& track) { return track.width <= kTrackWidths[width]; }) -
            m_tracks.begin());
    }
}

std::size_t eDataFramePlan::store(eByteSpan samples, const eIdRemap& idRemap)
{
    const int tick = theLogStore.tickCount;
    // Whatever has changed since, the channels are found again, and each asks for its buffer.
    if (m_changeCount != eLogChannelData::changeCount() || tick / kLogStartAlignment != m_logWindow) {
        build(idRemap);
        m_logWindow = tick / kLogStartAlignment;
    }
    // A checked frame holds all its samples.
    if (m_isSorted && samples.size() >= m_sampleBytes) {
        const auto tracksOfWidth = [&](std::size_t width) {
            const std::size_t first = width == 0 ? 0 : m_widthEnds[width - 1];
            return std::span(m_tracks).subspan(first, m_widthEnds[width] - first);
        };
        storeTracks<std::uint8_t>(tracksOfWidth(0), samples.data(), tick);
        storeTracks<std::uint16_t>(tracksOfWidth(1), samples.data(), tick);
        storeTracks<std::uint32_t>(tracksOfWidth(2), samples.data(), tick);
        storeTracks<eArraySample>(tracksOfWidth(3), samples.data(), tick);
    } else {
        for (eTrack& track : m_tracks)
            storeTrackOfWidth(track, samples, tick, m_isSorted);
    }
    m_changeCount = eLogChannelData::changeCount();
    return m_sampleBytes;
}

eDataFramePlan& eDataFramePlans::planFor(eByteSpan entries, int wideIdStart)
{
    constexpr std::size_t kMostPlans = 32;
    const auto found = std::find_if(m_plans.begin(), m_plans.end(),
                                    [&](const auto& plan) { return plan->isFor(entries, wideIdStart); });
    if (found != m_plans.end()) {
        std::rotate(m_plans.begin(), found, found + 1);
    } else {
        if (m_plans.size() == kMostPlans)
            m_plans.pop_back();
        m_plans.insert(m_plans.begin(), std::make_unique<eDataFramePlan>(entries, wideIdStart));
    }
    return *m_plans.front();
}

void storeProfileFrameRuns(const eFrameLayout& layout, eByteSpan data, const eIdRemap& idRemap)
{
    for (const eSampleRun& run : layout.runs) {
        if (run.sampleBytes == 4)
            storeProfileRun<std::uint32_t>(run, data, idRemap);
        else if (run.sampleBytes == 2)
            storeProfileRun<std::uint16_t>(run, data, idRemap);
        else
            storeProfileRun<std::uint8_t>(run, data, idRemap);
    }
}

eLogBuffer& eLoggerSamples::bufferOf(ePoint& point, int frequencyIndex, int tick) const
{
    if (m_mayContinue && point.buffer && point.buffer->endTick() == tick) [[likely]]
        return *point.buffer;
    eLogBuffer& buffer = point.channel->bufferFor(frequencyIndex, tick);
    point.buffer = m_mayContinue && &buffer == point.channel->buffers().back().get() ? &buffer : nullptr;
    return buffer;
}

void eLoggerSamples::store(const std::array<std::uint16_t, kSlowChannels>& values)
{
    const eCachedChannelIds& ids = theLogMap.cachedIds();
    const std::array<eChannelId, kSlowChannels + 1> slots{
        ids.packetsPerFrame, ids.bytesPerFrame, ids.kilobytesPerSecond, ids.condition, ids.sequence, ids.sample};
    const int tick = theLogStore.tickCount;
    const bool isSame =
        std::equal(slots.begin(), slots.end(), m_points.begin(), m_points.end(),
                   [](eChannelId slot, const ePoint& point) { return point.slot == static_cast<int>(slot); });
    if (!isSame || m_changeCount != eLogChannelData::changeCount() || tick / kLogStartAlignment != m_logWindow) {
        for (std::size_t index = 0; index < slots.size(); ++index) {
            const int slot = static_cast<int>(slots[index]);
            m_points[index] = {slot,
                               slot >= 0 && slot < kChannelSlotCount ? &theLogStore.ensureChannelData(slot) : nullptr};
        }
        std::array<eChannelId, kSlowChannels + 1> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        m_mayContinue = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
        m_logWindow = tick / kLogStartAlignment;
    }
    for (std::size_t index = 0; index < kSlowChannels; ++index) {
        if (m_points[index].channel)
            bufferOf(m_points[index], kFrequency25Hz, tick).append(values[index]);
    }
    if (ePoint& counter = m_points.back(); counter.channel) {
        bufferOf(counter, kFrequency500Hz, tick).appendEach<std::uint16_t>(kTicksPerFrame, [](int sample) {
            return sample + 1;
        });
    }
    m_changeCount = eLogChannelData::changeCount();
}
