#include "Support/Logs/Course.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

/// East is the real part, north the imaginary one.
using Position = std::complex<double>;
using Path = std::vector<Position>;

constexpr double kPointSpacing = 1;  // m, roughly
constexpr int kEasingPoints = 9;     // to either side

int pointsFor(double length)
{
    return std::max(1, static_cast<int>(std::lround(length / kPointSpacing)));
}

void extendStraight(Path& path, Position to)
{
    const Position from = path.back();
    const int count = pointsFor(std::abs(to - from));
    for (int i = 1; i <= count; ++i)
        path.push_back(from + (to - from) * (static_cast<double>(i) / count));
}

void extendRoundCorner(Path& path, Position corner, Position next, double radius)
{
    const Position inwards = (corner - path.back()) / std::abs(corner - path.back());
    const double turn = std::arg((next - corner) / inwards);
    const Position entry = corner - inwards * radius * std::tan(std::abs(turn) / 2);
    extendStraight(path, entry);

    const Position centre = entry + inwards * Position(0, std::copysign(radius, turn));
    const int count = pointsFor(radius * std::abs(turn));
    for (int i = 1; i <= count; ++i)
        path.push_back(centre + (entry - centre) * std::polar(1.0, turn * i / count));
}

/// A moving average. The path's ends lie on straights and stay where they are.
Path eased(const Path& path)
{
    Path result = path;
    for (std::size_t i = kEasingPoints; i + kEasingPoints < path.size(); ++i) {
        Position sum;
        for (std::size_t k = i - kEasingPoints; k <= i + kEasingPoints; ++k)
            sum += path[k];
        result[i] = sum / (2.0 * kEasingPoints + 1);
    }
    return result;
}

Path tracePath(std::vector<eCourseCorner> outline, bool closed)
{
    if (closed)
        outline.push_back(outline.front());
    const auto position = [&](std::size_t i) { return Position(outline[i].east, outline[i].north); };

    Path path{position(0)};
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        extendRoundCorner(path, position(i), position(i + 1), outline[i].radius);
    extendStraight(path, position(outline.size() - 1));
    return eased(eased(path));
}

}  // namespace

eCourse::eCourse(const std::vector<eCourseCorner>& outline, bool closed) : m_closed(closed)
{
    const Path path = tracePath(outline, closed);
    double distance = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Position before = i > 0 ? path[i] - path[i - 1] : path[1] - path[0];
        const Position after = i + 1 < path.size() ? path[i + 1] - path[i] : before;
        const Position direction = before + after;
        distance += i > 0 ? std::abs(before) : 0;
        m_distances.push_back(distance);
        m_points.push_back({path[i].real(), path[i].imag(), std::atan2(direction.real(), direction.imag()),
                            -2 * std::arg(after / before) / (std::abs(before) + std::abs(after))});
    }
}

eCourse eCourse::circuit()
{
    return {{{0, 0},
             {470, 0, 32},
             {395, -200, 70},
             {520, -380, 45},
             {330, -500, 130},
             {60, -400, 220},
             {-260, -480, 20},
             {-70, -240, 50},
             {-330, -230, 100},
             {-470, -120, 60},
             {-400, 0, 75}},
            true};
}

eCourse eCourse::rallyStage()
{
    return {{{0, 0},
             {40, 260, 70},
             {220, 370, 40},
             {200, 560, 90},
             {330, 760, 14},
             {400, 540, 35},
             {620, 520, 120},
             {800, 640, 25},
             {730, 850, 60},
             {860, 1060, 150},
             {1130, 1150, 18},
             {1100, 930, 45},
             {1290, 800, 80},
             {1540, 860, 30},
             {1620, 1300}},
            false};
}

eCourse eCourse::strip()
{
    return {{{0, 0}, {2000, 0}}, false};
}

eCoursePoint eCourse::at(double distance) const
{
    distance = m_closed ? distance - length() * std::floor(distance / length()) : std::clamp(distance, 0.0, length());
    const auto next = static_cast<std::size_t>(
        std::upper_bound(m_distances.begin() + 1, m_distances.end() - 1, distance) - m_distances.begin());
    const eCoursePoint& from = m_points[next - 1];
    const eCoursePoint& to = m_points[next];
    const double part = (distance - m_distances[next - 1]) / (m_distances[next] - m_distances[next - 1]);

    constexpr double kFullTurn = 2 * std::numbers::pi;
    const double turn = std::remainder(to.heading - from.heading, kFullTurn);
    return {std::lerp(from.east, to.east, part), std::lerp(from.north, to.north, part),
            std::remainder(from.heading + turn * part, kFullTurn), std::lerp(from.curvature, to.curvature, part)};
}
