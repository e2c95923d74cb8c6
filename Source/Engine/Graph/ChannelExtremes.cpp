#include "Engine/Graph/ChannelExtremes.h"

#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

namespace {

/// The ticks that lie under a stretch of the x axis.
struct eTickWindow {
    int start = 0;
    int end = 0;
    int lap = 0;
    bool isComparedLap = false;
};

eTickWindow lapWindow(int lapIndex, bool isComparedLap, int from, int to)
{
    const eLogLap& lap = theLogStore.laps[lapIndex];
    if (theLogStore.xAxisMode == eXAxisMode::Time) {
        const std::int64_t origin = lap.startTick + (isComparedLap ? theLogStore.currentLapOffset() : 0);
        return {clampToInt(origin + from), std::min(clampToInt(origin + to), lap.endTick), lapIndex, isComparedLap};
    }

    const auto tickAt = [&](eMillimetres x) {
        const eMillimetres distance = theLogStore.distanceTable[lap.startTick] + x * kMillimetresPerAxisUnit;
        return std::max(lap.startTick, std::min(theLogStore.tickIndexForDistance(distance), lap.endTick));
    };
    const eMillimetres baseLength = theLogStore.lapDistance(theLogStore.baseLap) / kMillimetresPerAxisUnit;
    return {tickAt(from), tickAt(std::max<eMillimetres>(0, std::min<eMillimetres>(to, baseLength))), lapIndex,
            isComparedLap};
}

std::vector<eTickWindow> windowsUnder(int from, int to)
{
    const eLogStore& store = theLogStore;
    if (!store.lapComparisonActive || !store.isLap(store.baseLap) || !store.isLap(store.comparedLap))
        return {{from, to}};
    return {lapWindow(store.baseLap, false, from, to), lapWindow(store.comparedLap, true, from, to)};
}

eRawRange extremesOfSample(const eLogBuffer& buffer, eChannelId id, int index)
{
    if (buffer.width() == eSampleWidth::Array) {
        const eArraySample sample = buffer.arraySample(index);
        return {arraySampleMin(sample), arraySampleMax(sample)};
    }
    const int raw = readRawSample(buffer, id, index);
    return {raw, raw};
}

/// Looks at every sample of the buffer that is in force at some tick of the window.
void searchBuffer(eChannelExtremes& extremes, const eLogBuffer& buffer, eChannelId id, const eTickWindow& window)
{
    if (buffer.count() == 0 || window.start >= window.end)
        return;
    const auto xOf = [&](int index) {
        return lapRelativeX(std::max(buffer.tickOf(index), window.start), window.lap, window.isComparedLap);
    };
    const int last = buffer.indexAt(window.end - 1);
    for (int index = buffer.indexAt(window.start); index <= last; ++index) {
        const eRawRange sample = extremesOfSample(buffer, id, index);
        if (sample.minimum < extremes.minRaw) {
            extremes.minRaw = sample.minimum;
            extremes.minX = xOf(index);
        }
        if (sample.maximum > extremes.maxRaw) {
            extremes.maxRaw = sample.maximum;
            extremes.maxX = xOf(index);
        }
    }
}

void searchWindow(eChannelExtremes& extremes, const eLogChannelData& data, eChannelId id, const eTickWindow& window)
{
    for (int index = std::max(data.filledBufferIndexAt(window.start), 0); index < data.bufferCount(); ++index) {
        eTickWindow part = window;
        part.start = std::max(window.start, data.buffer(index).startTick());
        part.end = std::min(window.end, theLogStore.heldUntil(data, index));
        searchBuffer(extremes, data.buffer(index), id, part);
    }
}

}  // namespace

int lapRelativeX(int tick, int lap, bool isComparedLap)
{
    const eLogStore& store = theLogStore;
    if (!store.lapComparisonActive || !store.isLap(lap))
        return tick;
    const int origin = store.laps[lap].startTick;
    if (store.xAxisMode == eXAxisMode::Time)
        return tick - origin - (isComparedLap ? store.currentLapOffset() : 0);
    return clampToInt((store.distanceTable[tick] - store.distanceTable[origin]) / kMillimetresPerAxisUnit);
}

eChannelExtremes findChannelExtremes(eChannelId id, int from, int to)
{
    eChannelExtremes extremes{.minX = from, .maxX = from};
    const eChannelId target = resolveAlias(id);
    if (const eLogChannelData* data = theLogStore.samplesOf(target)) {
        for (const eTickWindow& window : windowsUnder(from, to))
            searchWindow(extremes, *data, target, window);
    }
    if (!extremes.found())
        return extremes;

    if (extremes.minRaw == extremes.maxRaw) {
        extremes.minRaw = clampToInt(std::int64_t{extremes.minRaw} - 1);
        extremes.maxRaw = clampToInt(std::int64_t{extremes.maxRaw} + 1);
    }
    extremes.minValue = theLogMap.channel(target).rawToPhysical(extremes.minRaw);
    extremes.maxValue = theLogMap.channel(target).rawToPhysical(extremes.maxRaw);
    return extremes;
}
