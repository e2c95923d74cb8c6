#include "Engine/Track/PathSmoothing.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"

#include <array>
#include <optional>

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

/// The sums over the points of the powers of their seconds from a tick, alone and times their positions: all that a
/// fit of up to the fourth degree needs.
struct eMoments {
    std::array<double, 9> powers = {};
    std::array<ePlanePoint, 5> positions = {};  ///< from the first point
    ePlanePoint base;
};

eMoments momentsOf(ePathSpan points, int tick)
{
    eMoments moments{.base = points.front().position};
    for (const ePathPoint& point : points) {
        const double t = static_cast<double>(point.tick - tick) / kTicksPerSecond;
        const ePlanePoint position = point.position - moments.base;
        double power = 1;
        for (std::size_t k = 0; k < moments.powers.size(); ++k, power *= t) {
            moments.powers[k] += power;
            if (k < moments.positions.size())
                moments.positions[k] = moments.positions[k] + position * power;
        }
    }
    return moments;
}

/// The coefficients of the polynomial in seconds from the tick that fits the positions best, lowest power first;
/// none when the points do not determine them.
template <std::size_t Terms>
std::optional<std::array<ePlanePoint, Terms>> fitPolynomial(const eMoments& moments)
{
    std::array<std::array<double, Terms>, Terms> matrix = {};
    std::array<ePlanePoint, Terms> sums = {};
    for (std::size_t row = 0; row < Terms; ++row) {
        for (std::size_t column = 0; column < Terms; ++column)
            matrix[row][column] = moments.powers[row + column];
        sums[row] = moments.positions[row];
    }
    // Gaussian elimination of the normal equations, whose matrix is symmetric and positive when they have a solution.
    for (std::size_t pivot = 0; pivot < Terms; ++pivot) {
        if (!(matrix[pivot][pivot] > 1e-12 * matrix[0][0]))
            return std::nullopt;
        for (std::size_t row = pivot + 1; row < Terms; ++row) {
            const double factor = matrix[row][pivot] / matrix[pivot][pivot];
            for (std::size_t column = pivot; column < Terms; ++column)
                matrix[row][column] -= factor * matrix[pivot][column];
            sums[row] = sums[row] - sums[pivot] * factor;
        }
    }
    std::array<ePlanePoint, Terms> coefficients = {};
    for (std::size_t row = Terms; row-- > 0;) {
        ePlanePoint value = sums[row];
        for (std::size_t column = row + 1; column < Terms; ++column)
            value = value - coefficients[column] * matrix[row][column];
        coefficients[row] = value * (1 / matrix[row][row]);
    }
    coefficients[0] = coefficients[0] + moments.base;
    return coefficients;
}

/// A parabola in time gives velocity and acceleration. It cuts corners, though: on an arc it lies inside by a share
/// of about (turn rate x reach)^4 / 280 of the radius, which shortens a track by up to a per cent. The position comes
/// from a fit of the fourth degree, whose error on an arc is smaller by as much again.
eSmoothPoint fitAt(ePathSpan path, int tick, double reach)
{
    const ePathSpan points = neighbourhood(path, tick, reach);
    const eMoments moments = momentsOf(points, tick);
    const auto parabola = fitPolynomial<3>(moments);
    if (!parabola)
        return {tick, points.front().position};
    const ePlanePoint velocity = (*parabola)[1];
    const ePlanePoint acceleration = (*parabola)[2] * 2;
    // Where fixes are few, the quartic would follow their jitter.
    constexpr std::size_t kFewestForQuartic = 10;
    const auto quartic = points.size() >= kFewestForQuartic ? fitPolynomial<5>(moments) : std::nullopt;

    constexpr double kWalkingPace = 1.5;  // m/s; below it the velocity has no reliable direction
    const double lateral = velocity.length() < kWalkingPace ? 0 : velocity.normalized().cross(acceleration);
    return {tick, quartic ? (*quartic)[0] : (*parabola)[0], lateral / kGravity};
}

/// The error of a fitted acceleration falls with the reach to the power 2.5, which gives the exponent.
double reachForJitter(ePathSpan path, int passes)
{
    constexpr std::size_t kProbes = 200;
    std::vector<double> errors;
    for (std::size_t i = 0; i < path.size(); i += path.size() / kProbes + 1) {
        const auto parabola =
            fitPolynomial<3>(momentsOf(neighbourhood(path, path[i].tick, kShortestReach), path[i].tick));
        errors.push_back(parabola ? (*parabola)[0].distanceTo(path[i].position) : 0);
    }
    const auto median = errors.begin() + std::ssize(errors) / 2;
    std::nth_element(errors.begin(), median, errors.end());
    const double jitter = *median / std::sqrt(std::max(passes, 1));
    return std::clamp(kReachAtOneMetre * std::pow(jitter, 1 / 2.5), kShortestReach, kLongestReach);
}

}  // namespace

std::vector<eSmoothPoint> smoothPath(ePathSpan path, int startTick, int endTick, int passes)
{
    const ePathSpan inside = pathAround(path, startTick, endTick);
    if (inside.size() < 3)
        return {};
    startTick = std::max(startTick, inside.front().tick);
    endTick = std::min(endTick, inside.back().tick);
    const double reach = reachForJitter(inside, passes);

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
