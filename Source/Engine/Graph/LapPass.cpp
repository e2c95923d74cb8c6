#include "Engine/Graph/LapPass.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Store/LogStore.h"

namespace {

/// How many metres of the compared lap one metre of the axis stands for.
double stretchOf(const eLapComparison& comparison)
{
    const eMillimetres base = theLogStore.lapDistance(comparison.baseLap);
    const eMillimetres compared = theLogStore.lapDistance(comparison.comparedLap);
    if (theDesktopType == eProjectType::Drag || base <= 0 || compared <= 0)
        return 1;
    return static_cast<double>(compared) / static_cast<double>(base);
}

}  // namespace

eLapComparison eLapComparison::current()
{
    const eLogStore& store = theLogStore;
    if (!store.lapComparisonActive || !store.isLap(store.baseLap) || !store.isLap(store.comparedLap))
        return {};
    return {.active = true,
            .byDistance = store.xAxisMode == eXAxisMode::Distance,
            .baseLap = store.baseLap,
            .comparedLap = store.comparedLap,
            .lapOffset = store.currentLapOffset()};
}

eLapPass::eLapPass(eLapPassKind kind, const eLapComparison& comparison, int firstPosition, double zoom)
    : m_kind(kind), m_endTick(theLogStore.visibleTickCount)
{
    const bool isCompared = kind == eLapPassKind::ComparedLap;
    const int lapIndex = isCompared ? comparison.comparedLap : comparison.baseLap;
    if (kind != eLapPassKind::WholeLog && theLogStore.isLap(lapIndex)) {
        const eLogLap& lap = theLogStore.laps[lapIndex];
        m_endTick = lap.endTick;
        if (comparison.byDistance) {
            m_startTick = lap.startTick;
            m_distances = &theLogStore.distanceTable;
            m_origin = static_cast<double>(theLogStore.distanceTable[lap.startTick]);
            m_unitsPerPosition = kMillimetresPerAxisUnit * (isCompared ? stretchOf(comparison) : 1);
        } else {
            m_startTick = clampToInt(std::int64_t{lap.startTick} + (isCompared ? comparison.lapOffset : 0));
            m_origin = m_startTick;
        }
    }
    m_leftEdge = m_origin + firstPosition * m_unitsPerPosition;
    m_pixelsPerUnit = zoom / m_unitsPerPosition;
}

int eLapPass::tickAt(int position) const
{
    const double place = std::round(m_origin + position * m_unitsPerPosition);
    const int tick = m_distances ? m_distances->tickFor(truncateToInt<eMillimetres>(place)) : truncateToInt(place);
    return std::min(std::max(tick, m_startTick), m_endTick - 1);
}
