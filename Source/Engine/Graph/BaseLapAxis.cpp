#include "Engine/Graph/BaseLapAxis.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Store/LogStore.h"

#include <utility>

void setXAxisMode(eXAxisMode axis)
{
    if (std::exchange(theLogStore.xAxisMode, axis) != axis && theLogStore.lapComparisonActive)
        theBroadcast.send(eChange::Laps);
}

int baseLapTickAt(int position)
{
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.active)
        return position;
    const int start = theLogStore.laps[comparison.baseLap].startTick;
    if (!comparison.byDistance)
        return clampToInt(std::int64_t{start} + position);

    // While the car stands many ticks have one distance, and some of them may lie before the lap.
    const eMillimetres distance = theLogStore.distanceTable[start] + eMillimetres{position} * kMillimetresPerAxisUnit;
    return position <= 0 ? start : std::max(start, theLogStore.tickIndexForDistance(distance));
}

double positionAfterLapStart(int ticks)
{
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.byDistance)
        return ticks;
    const int start = theLogStore.laps[comparison.baseLap].startTick;
    const eMillimetres distance = theLogStore.distanceTable[start + ticks] - theLogStore.distanceTable[start];
    return static_cast<double>(distance) / kMillimetresPerAxisUnit;
}

eTickSpan ticksBetween(double a, double b)
{
    const eLapComparison comparison = eLapComparison::current();
    const int end = comparison.active ? theLogStore.laps[comparison.baseLap].endTick : theLogStore.tickCount;
    const auto tickAt = [end](double position) {
        return std::min(baseLapTickAt(truncateToInt(std::max(position, 0.0))), end);
    };
    return {tickAt(std::min(a, b)), tickAt(std::max(a, b))};
}
