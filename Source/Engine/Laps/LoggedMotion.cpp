#include "Engine/Laps/LoggedMotion.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Store/LogStore.h"

namespace {

constexpr int kStatusNoFix = 0;
constexpr int kStatusBestFix = 7;
constexpr const char* kLatitudeName = "gps.latitude";

/// Calls `visit(tick, raw, interval)` for the channel's samples in the log, in strictly rising order.
template <typename Visitor>
void forEachSample(const eChannelReader& reader, const eLogFileSpan& log, Visitor visit)
{
    int nextTick = log.startTick;
    for (const auto& buffer : reader.data().buffers()) {
        if (buffer->startTick() < log.startTick)
            continue;
        for (int index = 0; index < buffer->count() && buffer->tickOf(index) < log.endTick; ++index) {
            const int tick = buffer->tickOf(index);
            if (tick >= nextTick) {
                visit(tick, readRawSample(*buffer, reader.channelId(), index), buffer->interval());
                nextTick = tick + 1;
            }
        }
    }
}

/// A reader would otherwise hold the last value of an earlier log.
bool hasSamplesIn(const eChannelReader& reader, const eLogFileSpan& log)
{
    const int last = reader.data().filledBufferIndexAt(log.endTick - 1);
    return last >= 0 && reader.bufferStart(last) >= log.startTick;
}

/// A position that is repeated for long is a standing car if the next one is near, and else a receiver that hung.
bool wasStanding(const eGpsFix& held, const eGpsFix& next)
{
    constexpr double kFirstStep = 3;
    return next.tick - held.tick > kTicksPerSecond &&
           eVector3::distance(eGpsPoint::toEcef(held.position), eGpsPoint::toEcef(next.position)) < kFirstStep;
}

/// A 10 Hz receiver that is logged at 25 Hz shows its fixes two and three samples apart in turn. In truth they are
/// evenly spaced, and the difference would be two hundredths in a lap time.
void evenOutHeldFixes(std::vector<eGpsFix>& fixes, int interval)
{
    int previousTick = fixes.empty() ? 0 : fixes.front().tick;
    for (std::size_t i = 1; i + 1 < fixes.size(); ++i) {
        const int before = fixes[i].tick - previousTick;
        const int after = fixes[i + 1].tick - fixes[i].tick;
        previousTick = fixes[i].tick;
        if (std::abs(after - before) == interval && std::min(before, after) >= 2 * interval)
            fixes[i].tick += (after - before) / 4;
    }
}

std::vector<eSpeedSample> readSpeedsFrom(eSpeedSource source, const eLogFileSpan& log)
{
    const int slot = speedSlot(source);
    if (!theLogStore.channelData(slot))
        return {};
    const eChannelReader reader(static_cast<eChannelId>(slot));
    const auto scaling = reader.channel().scaling();
    double factor = 1;
    double addend = 0;
    reader.channel().unitConversionTo("m/s", factor, addend);

    std::vector<eSpeedSample> samples;
    forEachSample(reader, log, [&](int tick, int raw, int) {
        samples.push_back({tick, scaling.toPhysical(raw) * factor + addend});
    });
    return samples;
}

}  // namespace

eGpsReaders::eGpsReaders()
    : latitude(resolveChannelOrAlias("@GPS_LATITUDE", kLatitudeName, {})),
      longitude(resolveChannelOrAlias("@GPS_LONGITUDE", "gps.longitude", {}))
{
}

std::optional<eGpsPoint> eGpsReaders::ownAt(int tick)
{
    for (const eChannelReader* reader : {&latitude, &longitude}) {
        if (tick < theLogStore.firstOwnTick(reader->data(), tick))
            return std::nullopt;
    }
    return at(tick);
}

eChannelReader openGpsStatus()
{
    return eChannelReader(wxString("gps.status"), kStatusBestFix);
}

eChannelReader openLapCounter()
{
    return eChannelReader(wxString("vdx.track.lap"));
}

std::vector<eGpsFix> readGpsFixes(const eLogFileSpan& log)
{
    eGpsReaders gps;
    if (!hasSamplesIn(gps.longitude, log))
        return {};
    eChannelReader status = openGpsStatus();
    const bool hasStatus =
        hasSamplesIn(status, log) && gps.latitude.channelId() == theLogMap.findChannelIndex(kLatitudeName);

    std::vector<eGpsFix> fixes;
    int heldUntil = 0;
    int sampleInterval = 0;
    forEachSample(gps.latitude, log, [&](int tick, int latitude, int interval) {
        const eGpsFix fix = {tick, {latitude, gps.longitude.valueAtTick(tick)}};
        if (!fix.position.hasFix() || (hasStatus && status.valueAtTick(tick) == kStatusNoFix))
            return;
        if (fixes.empty() || fix.position != fixes.back().position) {
            if (!fixes.empty() && heldUntil > fixes.back().tick && wasStanding(fixes.back(), fix))
                fixes.push_back({heldUntil, fixes.back().position});
            fixes.push_back(fix);
        }
        heldUntil = tick;
        sampleInterval = interval;
    });
    evenOutHeldFixes(fixes, sampleInterval);
    return fixes;
}

std::vector<eSpeedSample> readSpeeds(const eLogFileSpan& log)
{
    constexpr double kMoving = 1;  // m/s
    for (const eSpeedSource source : {eSpeedSource::Alias, eSpeedSource::Gps, eSpeedSource::Ecu}) {
        std::vector<eSpeedSample> samples = readSpeedsFrom(source, log);
        if (std::any_of(samples.begin(), samples.end(), [](const eSpeedSample& one) { return one.speed > kMoving; }))
            return samples;
    }
    return {};
}

std::vector<eCounterValue> readLapCounter(const eLogFileSpan& log)
{
    std::vector<eCounterValue> values;
    forEachSample(openLapCounter(), log, [&](int tick, int value, int) {
        if (values.empty() || value != values.back().value)
            values.push_back({tick, value});
    });
    return values;
}
