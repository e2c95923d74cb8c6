// The geometry of a track: its points, cut into segments, which are grouped into sectors.
#pragma once

#include "Engine/Track/GpsPoint.h"
#include "Engine/Track/TrackSegment.h"

#include <optional>
#include <vector>

/// Either empty, or at least one segment and one sector, which cover the points without gap or overlap. A value:
/// an editor works on a copy. Queries give 0 for an index out of range; edits then give false and change nothing.
class eTrackShape {
public:
    eTrackShape() = default;

    /// Needs only `lastPoint` and `type` of each segment. None unless the parts fit together.
    [[nodiscard]] static std::optional<eTrackShape>
    make(std::vector<eTrackPoint> points, std::vector<eTrackSegment> segments, std::vector<int> sectorEnds);

    [[nodiscard]] bool isEmpty() const { return m_segments.empty(); }
    [[nodiscard]] const std::vector<eTrackPoint>& points() const { return m_points; }

    /// For each point, the centimetres from the one before.
    [[nodiscard]] const std::vector<double>& pointDistances() const { return m_pointDistances; }

    /// Metres.
    [[nodiscard]] double length() const { return distanceBeforeSegment(segmentCount()) / 100; }

    [[nodiscard]] const std::vector<eTrackSegment>& segments() const { return m_segments; }
    [[nodiscard]] int segmentCount() const { return static_cast<int>(m_segments.size()); }
    [[nodiscard]] std::vector<int> segmentStartPoints() const;

    /// The summed length of the segments before this one, in centimetres.
    [[nodiscard]] double distanceBeforeSegment(int segment) const;

    /// The last segment of each sector.
    [[nodiscard]] const std::vector<int>& sectorEnds() const { return m_sectorEnds; }
    [[nodiscard]] int sectorCount() const { return static_cast<int>(m_sectorEnds.size()); }
    [[nodiscard]] int sectorEndSegment(int sector) const;
    [[nodiscard]] int sectorFirstPoint(int sector) const { return sector > 0 ? sectorLastPoint(sector - 1) : 0; }
    [[nodiscard]] int sectorLastPoint(int sector) const;
    [[nodiscard]] int sectorOfSegment(int segment) const;
    [[nodiscard]] bool endsSector(int segment) const;

    bool setSegmentType(int segment, eSegmentType type);

    /// Makes two segments of the same type, which meet at an inner point, or at the one nearest to the middle.
    bool splitSegment(int segment, int point);
    bool splitSegment(int segment);

    /// The joined segment has the type of the first. A sector that ended between the two ends with it.
    bool joinWithNext(int segment);

    /// The last segment always ends a sector.
    bool setSectorEnd(int segment, bool ends);

    /// Makes that many sectors of about equal length, or one of each segment when there are too few.
    void divideIntoSectors(int count);

    bool operator==(const eTrackShape&) const = default;

private:
    [[nodiscard]] bool hasSegment(int segment) const { return segment >= 0 && segment < segmentCount(); }
    [[nodiscard]] bool hasSector(int sector) const { return sector >= 0 && sector < sectorCount(); }
    void measureSegments();

    std::vector<eTrackPoint> m_points;
    std::vector<double> m_pointDistances;
    std::vector<eTrackSegment> m_segments;
    std::vector<int> m_sectorEnds;
};
