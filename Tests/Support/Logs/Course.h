// The made-up roads that the simulated car drives on.
#pragma once

#include <vector>

/// A corner of a course's outline, rounded off with its radius. Metres.
struct eCourseCorner {
    double east = 0;
    double north = 0;
    double radius = 0;
};

struct eCoursePoint {
    double east = 0;       ///< m
    double north = 0;      ///< m
    double heading = 0;    ///< radians clockwise from north, -pi to pi
    double curvature = 0;  ///< 1/m, positive to the right
};

/// Straights and arcs, eased into each other as a driver would.
class eCourse {
public:
    /// The course begins at the first point, which lies on a straight. A closed one returns there.
    eCourse(const std::vector<eCourseCorner>& outline, bool closed);

    /// 2.8 km clockwise: a long straight and ten corners, from a hairpin to a flat-out sweep.
    [[nodiscard]] static eCourse circuit();

    /// 3.4 km of winding road.
    [[nodiscard]] static eCourse rallyStage();

    /// Two kilometres due east.
    [[nodiscard]] static eCourse strip();

    [[nodiscard]] double length() const { return m_distances.back(); }

    /// A closed course repeats; an open one holds its ends.
    [[nodiscard]] eCoursePoint at(double distance) const;

private:
    std::vector<eCoursePoint> m_points;
    std::vector<double> m_distances;
    bool m_closed;
};
