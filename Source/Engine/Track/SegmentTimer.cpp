#include "Engine/Track/SegmentTimer.h"

namespace {

/// Metres: the road, its run-off areas, and a receiver's drift from one day to the next.
constexpr double kBoundaryWidth = 50;

/// A line may also reach over a neighbouring piece of road. A crossing that comes ten metres too early or late in
/// the lap is as unlikely to be the right one as a crossing one metre beside the track.
constexpr double kProgressWeight = 0.1;

/// The share by which a lap's length may differ from its track's.
constexpr double kLengthTolerance = 0.1;

}  // namespace

eSegmentTimer::eSegmentTimer(const eTrackShape& track) : m_length(track.length())
{
    // The track as a path whose ticks are its point indexes.
    std::vector<eGpsFix> fixes;
    for (int i = 0; i < std::ssize(track.points()); ++i) {
        if (const eGpsPoint position = track.points()[i].toGps(); position.hasFix())
            fixes.push_back({i, position});
    }
    if (!fixes.empty())
        m_frame = eLocalFrame(fixes.front().position);
    ePath path;
    for (const eGpsFix& fix : fixes)
        path.push_back({fix.tick, m_frame.toLocal(fix.position)});

    double distance = 0;
    std::size_t index = 1;
    for (int i = 0; i + 1 < track.segmentCount(); ++i) {
        const eTrackSegment& segment = track.segments()[i];
        distance += segment.length;
        while (index < path.size() && path[index].tick < segment.lastPoint)
            ++index;
        eTimingLine line;
        if (index < path.size())
            line = {path[index].position, directionOfTravel(path, index, path[index].position), kBoundaryWidth};
        m_boundaries.push_back({line, distance});
    }
}

std::vector<std::optional<eCrossing>> eSegmentTimer::crossBoundaries(ePathSpan path, int startTick, int endTick,
                                                                     const eCrossingTimer* timer) const
{
    const ePathSpan lap = pathAround(path, startTick, endTick);
    const std::vector<double> travelled = travelledDistances(lap);

    std::vector<std::optional<eCrossing>> crossings;
    double previousTick = startTick;
    double surplus = 0;  // by how much the lap was longer than the track at the previous boundary
    for (const Boundary& boundary : m_boundaries) {
        const auto doubt = [&](const eCrossing& crossing) {
            return crossing.position.distanceTo(boundary.line.centre) +
                   kProgressWeight * std::abs(travelled[crossing.index] - surplus - boundary.distance);
        };
        std::optional<eCrossing> best;
        for (const eCrossing& crossing : findCrossings(lap, boundary.line, timer)) {
            if (crossing.tick >= previousTick && crossing.tick <= endTick && (!best || doubt(crossing) < doubt(*best)))
                best = crossing;
        }
        if (best) {
            previousTick = best->tick;
            surplus = travelled[best->index] - boundary.distance;
        }
        crossings.push_back(best);
    }
    return crossings;
}

bool eSegmentTimer::isFollowedBy(ePathSpan path, int startTick, int endTick) const
{
    const ePathSpan lap = pathAround(path, startTick, endTick);
    if (lap.empty() || lap.front().position.length() > kBoundaryWidth ||
        std::abs(travelledDistances(lap).back() - m_length) > kLengthTolerance * m_length)
        return false;
    const auto crossings = crossBoundaries(path, startTick, endTick);
    return std::all_of(crossings.begin(), crossings.end(), [](const auto& crossing) { return crossing.has_value(); });
}
