#include "Engine/Analysis/OverlayTrack.h"

#include "Engine/Analysis/OverlayColours.h"
#include "Engine/Analysis/OverlaySettings.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Map/MapView.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"

namespace {

/// Metres between the ends of a track, beyond which it is a stage.
constexpr double kLargestClosingGap = 30;

}  // namespace

eOverlayTrack::eOverlayTrack(eChannelReader& colourReader, const eOverlayColours& colours, const eOverlayLaps& laps)
    : m_segmentStarts(theReferenceTrack.segmentStartPoints())
{
    project();
    colour(colourReader, colours, laps);
}

void eOverlayTrack::project()
{
    eMapView map;
    map.anchorOnTrack();
    double distance = 0;
    for (const eTrackPoint& source : theReferenceTrack.points()) {
        distance += theReferenceTrack.pointDistances()[m_points.size()];
        eOverlayPoint point{.distance = distance};
        if (const eGpsPoint gps = source.toGps(); gps.hasFix())
            point.position = map.localFrame().toLocal(gps);
        m_points.push_back(point);
    }
}

void eOverlayTrack::colour(eChannelReader& reader, const eOverlayColours& colours, const eOverlayLaps& laps)
{
    const int endFrame = reader.endFrame();
    for (eOverlayPoint& point : m_points) {
        const int frame = lapStepAtDistance(point.distance, laps.base);
        const int raw = frame < endFrame ? reader.valueAtFrame(frame) : 0;
        point.baseColour = laps.baseChosen ? colours.colourForValue(raw) : kUncolouredTrack;
    }
    if (!laps.compared)
        return;
    for (eOverlayPoint& point : m_points) {
        const int frame = lapStepAtDistance(point.distance, *laps.compared);
        point.compareColour = colours.colourForValue(reader.valueAtFrame(frame));
    }
}

int eOverlayTrack::segmentMiddle(int segment) const
{
    const int end = segment + 1 < std::ssize(m_segmentStarts) ? m_segmentStarts[segment + 1] : pointCount();
    return (m_segmentStarts[segment] + end) / 2;
}

bool eOverlayTrack::isClosed() const
{
    const std::optional<ePlanePoint>& start = m_points.front().position;
    const std::optional<ePlanePoint>& end = m_points.back().position;
    return start && end && start->distanceTo(*end) <= kLargestClosingGap;
}

ePlanePoint eOverlayTrack::rightAt(int point, int lookBack) const
{
    if (pointCount() < kFewestPoints)
        return {};
    int earlier = point - lookBack;

    // The first points of a circuit look back across the start line. A stage has nothing there, and looks ahead.
    if (point < kFewestPoints && isClosed()) {
        earlier = pointCount() - kFewestPoints;
    } else if (earlier < 0) {
        earlier = 0;
        point = std::min(lookBack, pointCount() - 1);
    }
    const std::optional<ePlanePoint>& from = m_points[earlier].position;
    const std::optional<ePlanePoint>& to = m_points[point].position;
    if (!from || !to)
        return {};
    constexpr double kFarBeside = 1000;
    return (perpendicularOffsetPoint(*to, *from, kFarBeside, +1) - *to).normalized();
}

std::optional<int> eOverlayTrack::pointOfLapAt(int lap, int tick) const
{
    const eMillimetres length = theLogStore.lapDistance(lap);
    if (length <= 0 || m_points.empty())
        return std::nullopt;
    const eDistanceTable& distances = theLogStore.distanceTable;
    const eMillimetres covered = distances[tick] - distances[theLogStore.laps[lap].startTick];
    if (covered < 0)
        return std::nullopt;

    const double reached = static_cast<double>(covered) / static_cast<double>(length) * m_points.back().distance;
    const auto found = std::find_if(m_points.begin(), m_points.end(), [reached](const eOverlayPoint& point) {
        return point.distance > reached && point.position;
    });
    return found == m_points.end() ? std::nullopt : std::optional(static_cast<int>(found - m_points.begin()));
}

int eOverlayTrack::tickOfLapAt(int lap, int point) const
{
    return std::max(lapStepAtDistance(m_points[point].distance, lap) * kTicksPerFrame, theLogStore.laps[lap].startTick);
}
