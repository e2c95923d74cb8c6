#include "Engine/Track/TrackShape.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr double kCentimetresPerMetre = 100;

/// Whether the values rise strictly from above `floor` and end with `last`.
bool risesTo(const std::vector<int>& values, int floor, std::size_t last)
{
    return !values.empty() && values.front() > floor && static_cast<std::size_t>(values.back()) == last &&
           std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) == values.end();
}

/// A point without a fix is at no distance, and the next one is measured from the fix before it.
std::vector<double> measurePoints(const std::vector<eTrackPoint>& points)
{
    std::vector<double> distances(points.size());
    std::optional<eVector3> previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i].toGps().hasFix())
            continue;
        const eVector3 position = eGpsPoint::toEcef(points[i].toGps());
        distances[i] = eVector3::distance(previous.value_or(position), position) * kCentimetresPerMetre;
        previous = position;
    }
    return distances;
}

}  // namespace

std::optional<eTrackShape> eTrackShape::make(std::vector<eTrackPoint> points, std::vector<eTrackSegment> segments,
                                             std::vector<int> sectorEnds)
{
    std::vector<int> lastPoints;
    lastPoints.reserve(segments.size());
    for (const eTrackSegment& segment : segments)
        lastPoints.push_back(segment.lastPoint);
    if (!risesTo(lastPoints, 0, points.size() - 1) || !risesTo(sectorEnds, -1, segments.size() - 1))
        return std::nullopt;

    eTrackShape shape;
    shape.m_pointDistances = measurePoints(points);
    shape.m_points = std::move(points);
    shape.m_segments = std::move(segments);
    shape.m_sectorEnds = std::move(sectorEnds);
    shape.measureSegments();
    return shape;
}

void eTrackShape::measureSegments()
{
    int first = 0;
    for (eTrackSegment& segment : m_segments) {
        const auto steps = m_pointDistances.begin() + 1;
        segment.firstPoint = first;
        segment.length = std::accumulate(steps + first, steps + segment.lastPoint, 0.0) / kCentimetresPerMetre;
        first = segment.lastPoint;
    }
}

std::vector<int> eTrackShape::segmentStartPoints() const
{
    std::vector<int> starts;
    for (const eTrackSegment& segment : m_segments)
        starts.push_back(segment.firstPoint);
    return starts;
}

double eTrackShape::distanceBeforeSegment(int segment) const
{
    double metres = 0;
    for (int i = 0; i < std::min(segment, segmentCount()); ++i)
        metres += m_segments[i].length;
    return metres * kCentimetresPerMetre;
}

int eTrackShape::sectorEndSegment(int sector) const
{
    return hasSector(sector) ? m_sectorEnds[sector] : 0;
}

int eTrackShape::sectorLastPoint(int sector) const
{
    return hasSector(sector) ? m_segments[m_sectorEnds[sector]].lastPoint : 0;
}

int eTrackShape::sectorOfSegment(int segment) const
{
    const auto end = std::lower_bound(m_sectorEnds.begin(), m_sectorEnds.end(), segment);
    return hasSegment(segment) ? static_cast<int>(end - m_sectorEnds.begin()) : 0;
}

bool eTrackShape::endsSector(int segment) const
{
    return std::binary_search(m_sectorEnds.begin(), m_sectorEnds.end(), segment);
}

bool eTrackShape::setSegmentType(int segment, eSegmentType type)
{
    if (!hasSegment(segment))
        return false;
    m_segments[segment].type = type;
    return true;
}

bool eTrackShape::splitSegment(int segment, int point)
{
    if (!hasSegment(segment) || point <= m_segments[segment].firstPoint || point >= m_segments[segment].lastPoint)
        return false;
    m_segments.insert(m_segments.begin() + segment, {.lastPoint = point, .type = m_segments[segment].type});
    for (int& end : m_sectorEnds)
        end += end >= segment ? 1 : 0;
    measureSegments();
    return true;
}

bool eTrackShape::splitSegment(int segment)
{
    if (!hasSegment(segment))
        return false;
    const eTrackSegment& whole = m_segments[segment];
    int point = whole.firstPoint + 1;
    double toMiddle = whole.length * kCentimetresPerMetre / 2 - m_pointDistances[point];
    while (point + 1 < whole.lastPoint && toMiddle > m_pointDistances[point + 1] / 2)
        toMiddle -= m_pointDistances[++point];
    return splitSegment(segment, point);
}

bool eTrackShape::joinWithNext(int segment)
{
    if (!hasSegment(segment) || !hasSegment(segment + 1))
        return false;
    m_segments[segment].lastPoint = m_segments[segment + 1].lastPoint;
    m_segments.erase(m_segments.begin() + segment + 1);
    for (int& end : m_sectorEnds)
        end -= end > segment ? 1 : 0;
    m_sectorEnds.erase(std::unique(m_sectorEnds.begin(), m_sectorEnds.end()), m_sectorEnds.end());
    measureSegments();
    return true;
}

bool eTrackShape::setSectorEnd(int segment, bool ends)
{
    if (!hasSegment(segment) || (!ends && segment == segmentCount() - 1))
        return false;
    std::erase(m_sectorEnds, segment);
    if (ends)
        m_sectorEnds.insert(std::lower_bound(m_sectorEnds.begin(), m_sectorEnds.end(), segment), segment);
    return true;
}

void eTrackShape::divideIntoSectors(int count)
{
    if (isEmpty())
        return;
    count = std::clamp(count, 1, segmentCount());
    const double sectorLength = length() / count;
    m_sectorEnds.clear();
    int end = -1;
    double reached = 0;
    for (int sector = 1; sector < count; ++sector) {
        const int lastPossible = segmentCount() - 1 - (count - sector);
        do
            reached += m_segments[++end].length;
        while (end < lastPossible && reached + m_segments[end + 1].length / 2 < sector * sectorLength);
        m_sectorEnds.push_back(end);
    }
    m_sectorEnds.push_back(segmentCount() - 1);
}
