#include "Engine/Video/VideoTime.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"

int tickShownAt(eVideoSide side, int position)
{
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.active)
        return position;
    // The graph log's own mapping, so that a video and its gauges show what the graph log reads at the cursor, and
    // neither runs on into the next lap.
    const eLapPassKind kind = side == eVideoSide::Main ? eLapPassKind::BaseLap : eLapPassKind::ComparedLap;
    return eLapPass(kind, comparison, 0, 1).tickAt(position);
}

int timeShownBy(eVideoSide side)
{
    if (!theVideoFiles.followsLog())
        return theVideoFiles.getCurrentTime();
    return clampToInt(std::int64_t{tickShownAt(side, theLogStore.shownCursorTick())} * kMillisecondsPerTick);
}

std::optional<int> positionOfVideoTime(int time)
{
    const int tick = time / kMillisecondsPerTick;
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.active)
        return std::max(0, std::min(tick, theLogStore.visibleLength() - 1));

    const eLogLap& lap = theLogStore.laps[comparison.baseLap];
    if (time < 0 || tick < lap.startTick || tick >= lap.endTick)
        return std::nullopt;
    if (!comparison.byDistance)
        return tick - lap.startTick;
    const eDistanceTable& distances = theLogStore.distanceTable;
    return clampToInt((distances[tick] - distances[lap.startTick]) / kMillimetresPerAxisUnit);
}
