#include "Engine/Analysis/CursorTicks.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Store/LogStore.h"

#include <algorithm>

namespace {

/// Past its log's end a tick reads the log's last sample, and belongs where that sample does.
int heldTick(int tick)
{
    const int file = theLogStore.fileIndexAt(tick);
    if (file < 0)
        return tick;
    const eLogFileSpan& span = theLogStore.loadedFiles[file].span;
    return span.endTick > span.startTick ? std::min(tick, span.endTick - 1) : tick;
}

}  // namespace

eCursorTicks cursorTicksAt(double position, bool keepExcluded)
{
    if (!(position >= 0))
        return {};
    const auto unlessExcluded = [keepExcluded](int tick) -> std::optional<int> {
        if (!keepExcluded && theExcludedRanges.containsStep(heldTick(tick) / kTicksPerFrame))
            return std::nullopt;
        return tick;
    };
    const int x = truncateToInt(position);
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.active)
        return {unlessExcluded(x), std::nullopt};
    return {unlessExcluded(eLapPass(eLapPassKind::BaseLap, comparison, 0, 1).tickAt(x)),
            unlessExcluded(eLapPass(eLapPassKind::ComparedLap, comparison, 0, 1).tickAt(x))};
}

double positionOfTick(int tick)
{
    const eLapComparison comparison = eLapComparison::current();
    return eLapPass(comparison.active ? eLapPassKind::BaseLap : eLapPassKind::WholeLog, comparison, 0, 1).xOf(tick);
}

eFrameRange selectionSteps(double from, double to)
{
    // A selection drawn leftwards covers what the same one drawn rightwards does.
    const auto [low, high] = std::minmax(from, to);
    return {floorToInt(low / kTicksPerFrame), ceilToInt(high / kTicksPerFrame)};
}

eFrameRange selectedFramesOfLap(int lap, const std::optional<eFrameRange>& steps, int offsetTicks)
{
    if (!theLogStore.isLap(lap))
        return {};
    const eLogLap& ticks = theLogStore.laps[lap];
    if (!steps)
        return {ticks.startTick / kTicksPerFrame, ticks.endTick / kTicksPerFrame};

    const auto frameOf = [&](std::int64_t step) {
        if (theLogStore.xAxisMode == eXAxisMode::Time)
            return clampToInt(ticks.startTick / kTicksPerFrame + offsetTicks / kTicksPerFrame + step);
        const eMillimetres intoLap = step * kTicksPerFrame * kMillimetresPerAxisUnit;
        return theLogStore.tickIndexForDistance(theLogStore.distanceTable[ticks.startTick] + intoLap) / kTicksPerFrame;
    };
    const int first = frameOf(steps->first);
    if (steps->first == steps->end)
        return {first, first};

    // The graph draws nothing of the lap past its end: what lies there belongs to the next lap.
    const eFrameRange frames{first, std::min(frameOf(steps->end), ticks.endTick / kTicksPerFrame)};
    return frames.first < frames.end ? frames : kNoFrames;
}
