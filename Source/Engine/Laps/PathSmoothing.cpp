#include "Engine/Laps/PathSmoothing.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"

#include <array>

namespace {

constexpr double kGravity = 9.80665;

/// Metres between points, at least; this leaves out the cloud of a standing car.
constexpr double kPointSpacing = 1.5;

/// Seconds before and after a point that are smoothed over: for exact positions, for a metre of jitter, at most.
constexpr double kShortestReach = 0.6;
constexpr double kReachAtOneMetre = 1.6;
constexpr double kLongestReach = 2.5;

/// The fixes within `reach` seconds of the tick, and at least two on either side where the path has them.
ePathSpan neighbourhood(ePathSpan path, int tick, double reach)
{
    const int ticks = roundToInt(reach * kTicksPerSecond);
    const auto firstFrom = [&](int from) {
        return std::partition_point(path.begin(), path.end(), [&](auto& point) { return point.tick < from; }) -
               path.begin();
    };
    const std::ptrdiff_t first = std::min(firstFrom(tick - ticks), firstFrom(tick) - 2);
    const std::ptrdiff_t end = std::max(firstFrom(tick + ticks + 1), firstFrom(tick + 1) + 2);
    return {path.begin() + std::max<std::ptrdiff_t>(first, 0), path.begin() + std::min(end, std::ssize(path))};
}

/// Fits a parabola in time to the neighbourhood, which gives position, velocity and acceleration at once.
eSmoothPoint fitAt(ePathSpan path, int tick, double reach)
{
    const ePathSpan points = neighbourhood(path, tick, reach);
    const ePlanePoint base = points.front().position;
    std::array<double, 5> s = {};       // sums of t^k
    std::array<ePlanePoint, 3> p = {};  // sums of t^k x position
    for (const ePathPoint& point : points) {
        const double t = static_cast<double>(point.tick - tick) / kTicksPerSecond;
        double power = 1;
        for (std::size_t k = 0; k < s.size(); ++k, power *= t) {
            s[k] += power;
            if (k < p.size())
                p[k] = p[k] + (point.position - base) * power;
        }
    }

    // The normal equations, solved through the cofactors of their symmetric matrix.
    const double c00 = s[2] * s[4] - s[3] * s[3];
    const double c01 = s[2] * s[3] - s[1] * s[4];
    const double c02 = s[1] * s[3] - s[2] * s[2];
    const double c11 = s[0] * s[4] - s[2] * s[2];
    const double c12 = s[1] * s[2] - s[0] * s[3];
    const double c22 = s[0] * s[2] - s[1] * s[1];
    const double determinant = s[0] * c00 + s[1] * c01 + s[2] * c02;
    if (!(determinant > 0))
        return {tick, base};
    const ePlanePoint position = (p[0] * c00 + p[1] * c01 + p[2] * c02) * (1 / determinant);
    const ePlanePoint velocity = (p[0] * c01 + p[1] * c11 + p[2] * c12) * (1 / determinant);
    const ePlanePoint acceleration = (p[0] * c02 + p[1] * c12 + p[2] * c22) * (2 / determinant);

    constexpr double kWalkingPace = 1.5;  // m/s; below it the velocity has no reliable direction
    const double lateral = velocity.length() < kWalkingPace ? 0 : velocity.normalized().cross(acceleration);
    return {tick, base + position, lateral / kGravity};
}

/// The error of a fitted acceleration falls with the reach to the power 2.5, which gives the exponent.
double reachForJitter(ePathSpan path)
{
    constexpr std::size_t kProbes = 200;
    std::vector<double> errors;
    for (std::size_t i = 0; i < path.size(); i += path.size() / kProbes + 1)
        errors.push_back(fitAt(path, path[i].tick, kShortestReach).position.distanceTo(path[i].position));
    const auto median = errors.begin() + std::ssize(errors) / 2;
    std::nth_element(errors.begin(), median, errors.end());
    return std::clamp(kReachAtOneMetre * std::pow(*median, 1 / 2.5), kShortestReach, kLongestReach);
}

}  // namespace

std::vector<eSmoothPoint> smoothPath(ePathSpan path, int startTick, int endTick)
{
    const ePathSpan inside = pathAround(path, startTick, endTick);
    if (inside.size() < 3)
        return {};
    startTick = std::max(startTick, inside.front().tick);
    endTick = std::min(endTick, inside.back().tick);
    const double reach = reachForJitter(inside);

    std::vector<eSmoothPoint> points = {fitAt(path, startTick, reach)};
    for (const ePathPoint& fix : inside.subspan(1, inside.size() - 2)) {
        const eSmoothPoint point = fitAt(path, fix.tick, reach);
        if (point.position.distanceTo(points.back().position) >= kPointSpacing)
            points.push_back(point);
    }
    const eSmoothPoint last = fitAt(path, endTick, reach);
    if (points.size() > 1 && last.position.distanceTo(points.back().position) < kPointSpacing)
        points.pop_back();
    points.push_back(last);
    return points;
}
