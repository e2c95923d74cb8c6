#include "Engine/Track/CrossingTimer.h"

#include "Engine/Channels/Ticks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

/// Longer than a receiver's interval, so that a value repeated for longer is a steady speed.
constexpr int kHeldTicks = kTicksPerSecond / 5;

/// The distance is not trusted across a longer gap between speed samples.
constexpr int kLongestSpeedGap = kTicksPerSecond;

/// Seconds before and after the crossing whose fixes are fitted. Over this time the integrated speed drifts by
/// centimetres, while a fix jitters by a metre; without it, the car's speed must stay close to a parabola in time.
constexpr double kReachWithDistance = 10;
constexpr double kReachInTime = 1.5;

/// Seconds over which the speed channel's scale is measured.
constexpr double kScaleReach = 30;

/// A parabola needs fixes on either side of the line; the distance carries a fit to the line from one side.
constexpr int kFewestOnEachSide = 3;
constexpr int kFewestNearLine = 6;

/// The share by which a speed channel may be off: tyres wear, and a wheel speed is often set up roughly.
constexpr double kLeastScale = 0.8;
constexpr double kGreatestScale = 1.25;

/// Seconds by which a fit may move a crossing: more means it failed.
constexpr double kLongestShift = 0.25;

/// The cosine of the angle by which the road may turn away from the line's direction, 45 degrees, for a fix to place
/// the car along it. The smoothed path's error across a corner, times the angle turned, shifts the distances along
/// it, by the same amount for all the fixes beyond.
constexpr double kStraightEnough = 0.7;

/// A fix farther from the smoothed path than a metre and five times the usual distance is a jump of the receiver,
/// across which the path is no guide; the fit keeps to one side of it.
constexpr double kLeastFarFromPath = 1;
constexpr double kJitterToFar = 5;

/// Metres beside the line's width within which the smoothed path's crossing is sought.
constexpr double kLineMargin = 10;

double squared(double value)
{
    return value * value;
}

/// The solution of the symmetric system of three equations, through the cofactors of its matrix.
std::optional<std::array<double, 3>> solveSymmetric(const std::array<double, 5>& s, const std::array<double, 3>& p)
{
    const double c00 = s[2] * s[4] - s[3] * s[3];
    const double c01 = s[2] * s[3] - s[1] * s[4];
    const double c02 = s[1] * s[3] - s[2] * s[2];
    const double c11 = s[0] * s[4] - s[2] * s[2];
    const double c12 = s[1] * s[2] - s[0] * s[3];
    const double c22 = s[0] * s[2] - s[1] * s[1];
    const double determinant = s[0] * c00 + s[1] * c01 + s[2] * c02;
    if (!(determinant > 0))
        return std::nullopt;
    return std::array<double, 3>{(p[0] * c00 + p[1] * c01 + p[2] * c02) / determinant,
                                 (p[0] * c01 + p[1] * c11 + p[2] * c12) / determinant,
                                 (p[0] * c02 + p[1] * c12 + p[2] * c22) / determinant};
}

}  // namespace

eSpeedDistance::eSpeedDistance(std::span<const eSpeedSample> samples)
{
    for (const eSpeedSample& sample : samples) {
        if (!m_ticks.empty()) {
            const int step = sample.tick - m_ticks.back();
            if (step <= 0 || (std::max(sample.speed, 0.0) == m_speeds.back() && step < kHeldTicks))
                continue;
            if (step > kLongestSpeedGap)
                m_gaps.push_back(m_ticks.size());
            m_metres.push_back(m_metres.back() +
                               (m_speeds.back() + std::max(sample.speed, 0.0)) / 2 * step / kTicksPerSecond);
        } else {
            m_metres.push_back(0);
        }
        m_ticks.push_back(sample.tick);
        m_speeds.push_back(std::max(sample.speed, 0.0));
    }
}

bool eSpeedDistance::covers(double fromTick, double toTick) const
{
    if (m_ticks.size() < 2 || fromTick < m_ticks.front() || toTick > m_ticks.back())
        return false;
    return std::none_of(m_gaps.begin(), m_gaps.end(),
                        [&](std::size_t gap) { return m_ticks[gap - 1] < toTick && m_ticks[gap] > fromTick; });
}

double eSpeedDistance::at(double tick) const
{
    if (m_ticks.empty())
        return 0;
    const auto next = std::upper_bound(m_ticks.begin(), m_ticks.end(), tick);
    if (next == m_ticks.begin())
        return m_metres.front();
    if (next == m_ticks.end())
        return m_metres.back();
    const std::size_t i = next - m_ticks.begin();
    // The speed changes evenly between samples, so the distance grows with the square of the time.
    const double seconds = (tick - m_ticks[i - 1]) / kTicksPerSecond;
    const double rate = (m_speeds[i] - m_speeds[i - 1]) / (m_ticks[i] - m_ticks[i - 1]) * kTicksPerSecond;
    return m_metres[i - 1] + (m_speeds[i - 1] + rate * seconds / 2) * seconds;
}

double eSpeedDistance::tickAt(double metres) const
{
    if (m_ticks.empty())
        return 0;
    const auto next = std::lower_bound(m_metres.begin(), m_metres.end(), metres);
    if (next == m_metres.begin())
        return m_ticks.front();
    if (next == m_metres.end())
        return m_ticks.back();
    const std::size_t i = next - m_metres.begin();
    double low = m_ticks[i - 1];
    double high = m_ticks[i];
    for (int halving = 0; halving < 40; ++halving) {
        const double middle = (low + high) / 2;
        (at(middle) < metres ? low : high) = middle;
    }
    return (low + high) / 2;
}

eCrossingTimer::eCrossingTimer(ePathSpan path, std::span<const eSpeedSample> speeds) : m_path(path), m_distance(speeds)
{
    if (!path.empty())
        m_smooth = smoothPath(path, path.front().tick, path.back().tick);
    m_along.reserve(m_smooth.size());
    for (std::size_t i = 0; i < m_smooth.size(); ++i)
        m_along.push_back(i == 0 ? 0 : m_along.back() + m_smooth[i - 1].position.distanceTo(m_smooth[i].position));
    m_fixes.reserve(path.size());
    for (const ePathPoint& fix : path)
        m_fixes.push_back(place(fix));

    // How far the fixes usually lie from the smoothed path, which tells a jump of the receiver from its jitter.
    std::vector<double> distances;
    for (const AlongTrack& fix : m_fixes) {
        if (fix.placed)
            distances.push_back(fix.fromPath);
    }
    if (!distances.empty()) {
        const auto median = distances.begin() + std::ssize(distances) / 2;
        std::nth_element(distances.begin(), median, distances.end());
        m_farFromPath = kLeastFarFromPath + kJitterToFar * *median;
    }
}

eCrossingTimer::AlongTrack eCrossingTimer::place(const ePathPoint& fix) const
{
    // The fix is placed on the stretch of the smoothed path beside it in time, never on another piece of road.
    const std::size_t near =
        std::partition_point(m_smooth.begin(), m_smooth.end(), [&](auto& point) { return point.tick < fix.tick; }) -
        m_smooth.begin();
    AlongTrack placed = {.tick = static_cast<double>(fix.tick), .fromPath = std::numeric_limits<double>::max()};
    std::size_t segment = 0;
    for (std::size_t j = std::max<std::size_t>(near, 2) - 1; j < std::min(near + 2, m_smooth.size()); ++j) {
        const ePlanePoint from = m_smooth[j - 1].position;
        const ePlanePoint step = m_smooth[j].position - from;
        const double length = step.length();
        const double share = length > 0 ? std::clamp((fix.position - from).dot(step) / squared(length), 0.0, 1.0) : 0;
        const double distance = fix.position.distanceTo(from + step * share);
        if (distance < placed.fromPath) {
            placed.fromPath = distance;
            placed.metres = m_along[j - 1] + share * length;
            segment = j;
        }
    }
    if (segment == 0)
        return placed;
    placed.placed = true;
    placed.heading = (m_smooth[std::min(segment + 1, m_smooth.size() - 1)].position -
                      m_smooth[std::max<std::size_t>(segment, 2) - 2].position)
                         .normalized();
    placed.travelled = m_distance.at(placed.tick);
    return placed;
}

std::vector<eCrossingTimer::AlongTrack> eCrossingTimer::placeFixes(double tick, double reach, ePlanePoint direction,
                                                                   int fewestOnEachSide) const
{
    const double ticks = reach * kTicksPerSecond;
    const std::size_t centre =
        std::partition_point(m_path.begin(), m_path.end(), [&](const ePathPoint& point) { return point.tick < tick; }) -
        m_path.begin();
    const auto keeps = [&](std::size_t i) {
        const AlongTrack& fix = m_fixes[i];
        return std::abs(fix.tick - tick) <= ticks && fix.placed && fix.fromPath <= m_farFromPath &&
               (direction == ePlanePoint() || fix.heading.dot(direction) >= kStraightEnough);
    };
    std::size_t first = centre;
    while (first > 0 && keeps(first - 1) && (first == centre || !isDropout(m_path[first - 1], m_path[first])))
        --first;
    std::size_t end = centre;
    while (end < m_path.size() && keeps(end) && (end == centre || !isDropout(m_path[end - 1], m_path[end])))
        ++end;
    if (static_cast<int>(centre - first) < fewestOnEachSide || static_cast<int>(end - centre) < fewestOnEachSide)
        return {};
    return {m_fixes.begin() + static_cast<std::ptrdiff_t>(first), m_fixes.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::optional<double> eCrossingTimer::lineAlongTrack(double tick, const eTimingLine& line) const
{
    const double reach = 2.0 * kTicksPerSecond;
    std::optional<double> best;
    double bestDoubt = 0;
    const auto first =
        std::partition_point(m_smooth.begin(), m_smooth.end(), [&](auto& point) { return point.tick < tick - reach; });
    for (auto j = static_cast<std::size_t>(std::max<std::ptrdiff_t>(first - m_smooth.begin(), 1)); j < m_smooth.size();
         ++j) {
        if (m_smooth[j - 1].tick > tick + reach)
            break;
        const double from = (m_smooth[j - 1].position - line.centre).dot(line.direction);
        const double to = (m_smooth[j].position - line.centre).dot(line.direction);
        if (!(from < 0 && to >= 0))
            continue;
        const double share = -from / (to - from);
        const ePlanePoint step = m_smooth[j].position - m_smooth[j - 1].position;
        if (m_smooth[j - 1].position.distanceTo(line.centre) > line.width / 2 + kLineMargin + step.length())
            continue;
        const double crossed = m_smooth[j - 1].tick + share * (m_smooth[j].tick - m_smooth[j - 1].tick);
        if (!best || std::abs(crossed - tick) < bestDoubt) {
            best = m_along[j - 1] + share * step.length();
            bestDoubt = std::abs(crossed - tick);
        }
    }
    return best;
}

std::optional<double> eCrossingTimer::fitWithDistance(double tick, const eTimingLine& line, double lineAt) const
{
    const std::vector<AlongTrack> near = placeFixes(tick, kReachWithDistance, line.direction, 0);
    if (std::ssize(near) < kFewestNearLine || !m_distance.covers(near.front().tick, near.back().tick))
        return std::nullopt;
    std::vector<AlongTrack> wide = placeFixes(tick, kScaleReach, {}, 0);
    std::erase_if(wide, [&](const AlongTrack& fix) {
        return !m_distance.covers(std::min(fix.tick, tick), std::max(fix.tick, tick));
    });
    const double origin = m_distance.at(tick);

    // The speed channel's scale, over the whole stretch: the smoothed path's errors in the corners add little to it.
    double n = 0, sz = 0, szz = 0, su = 0, suz = 0;
    for (const AlongTrack& fix : wide) {
        const double z = fix.travelled - origin;
        n += 1;
        sz += z;
        szz += z * z;
        su += fix.metres;
        suz += fix.metres * z;
    }
    const double determinant = n * szz - sz * sz;
    const double scale = determinant > 0 ? (n * suz - sz * su) / determinant : 0;
    if (!(scale > kLeastScale && scale < kGreatestScale))
        return std::nullopt;

    // Where the car was, from the fixes on the straight stretch around the line.
    double offset = 0;
    for (const AlongTrack& fix : near)
        offset += (fix.metres - scale * (fix.travelled - origin)) / std::ssize(near);
    return m_distance.tickAt(origin + (lineAt - offset) / scale);
}

double eCrossingTimer::tickOf(double tick, const eTimingLine& line) const
{
    const std::optional<double> lineAt = lineAlongTrack(tick, line);
    if (!lineAt)
        return tick;
    std::optional<double> fitted = fitWithDistance(tick, line, *lineAt);
    if (!fitted) {
        // A parabola in seconds from the crossing.
        std::array<double, 5> s = {};
        std::array<double, 3> p = {};
        for (const AlongTrack& fix : placeFixes(tick, kReachInTime, line.direction, kFewestOnEachSide)) {
            const double t = (fix.tick - tick) / kTicksPerSecond;
            double power = 1;
            for (std::size_t k = 0; k < s.size(); ++k, power *= t) {
                s[k] += power;
                if (k < p.size())
                    p[k] += (fix.metres - *lineAt) * power;
            }
        }
        if (const auto c = solveSymmetric(s, p); c && (*c)[1] > 0) {
            double t = -(*c)[0] / (*c)[1];
            for (int iteration = 0; iteration < 4; ++iteration) {
                const double slope = (*c)[1] + 2 * (*c)[2] * t;
                if (!(slope > 0))
                    break;
                t -= ((*c)[0] + (*c)[1] * t + (*c)[2] * t * t) / slope;
            }
            fitted = tick + t * kTicksPerSecond;
        }
    }
    if (!fitted || !std::isfinite(*fitted) || std::abs(*fitted - tick) > kLongestShift * kTicksPerSecond)
        return tick;
    return *fitted;
}
