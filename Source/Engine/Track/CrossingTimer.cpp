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

/// Along the shared path, fixes through the corners place the car too, so fewer seconds give as many of them, and
/// the integrated speed drifts less over them.
constexpr double kReachAlongShared = 8;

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

/// The shared path of a line reaches this many metres before and after it, with a point every metre; at 80 m/s that
/// is half the reach of the distance fit. A pass adds to it over the seconds of that reach.
constexpr double kSharedReach = 400;
constexpr double kSharedStep = 1;
constexpr double kSharedSeconds = kReachWithDistance + 1;

/// A pass farther than this many metres from the others at a point took another line there, or another road.
constexpr double kSharedOutlier = 3;

/// The passes that make the shared path a better guide than a pass's own smoothed path through the corners. Its
/// sideways error falls with the square root of their number; one pass's own, times the angle that the road turns,
/// shifts every fix beyond a corner.
constexpr int kFewestSharedPasses = 3;

/// Beyond this many, more passes shrink the error of the shared path little, and would only cost memory and time.
constexpr std::size_t kMostSharedPasses = 60;

/// Metres either side of where its own pass places a fix within which its place on the shared path is sought.
constexpr double kSharedSearch = 4;

/// Seconds: a lag of the fixes counts when its standard error is at most this, from two ticks, whose rounding is as
/// large, up to a receiver's interval.
constexpr double kLeastLagError = 0.001;
constexpr double kShortestLag = 0.004;
constexpr double kLongestLag = 0.1;

/// The lines over whose passes the lag is measured, each across the road where the car drives at least so many
/// metres a second, and as wide as a start line.
constexpr std::size_t kLagLines = 12;
constexpr int kFewestLagLines = 3;
constexpr double kLeastLagSpeed = 5;
constexpr double kLagLineWidth = 20;

/// The share of a chord's length by which it may be shorter than the road, which is a third for a half circle.
constexpr double kChordShortening = 0.4;

/// A longer gap between two points of the smoothed path is a dropout, across which it is a guess.
constexpr int kLongestSmoothGap = kTicksPerSecond;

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
    const auto add = [&](const eSpeedSample& sample) {
        const int step = sample.tick - m_ticks.back();
        if (step > kLongestSpeedGap)
            m_gaps.push_back(m_ticks.size());
        m_metres.push_back(m_metres.back() +
                           (m_speeds.back() + std::max(sample.speed, 0.0)) / 2 * step / kTicksPerSecond);
        m_ticks.push_back(sample.tick);
        m_speeds.push_back(std::max(sample.speed, 0.0));
    };
    for (const eSpeedSample& sample : samples) {
        if (m_ticks.empty()) {
            m_ticks.push_back(sample.tick);
            m_speeds.push_back(std::max(sample.speed, 0.0));
            m_metres.push_back(0);
            continue;
        }
        const int step = sample.tick - m_ticks.back();
        if (step > 0 && (std::max(sample.speed, 0.0) != m_speeds.back() || step >= kHeldTicks))
            add(sample);
    }
    // A steady speed at the end of the log repeats to its last sample, which the distance must reach.
    if (!samples.empty() && !m_ticks.empty() && samples.back().tick > m_ticks.back())
        add(samples.back());
}

bool eSpeedDistance::covers(double fromTick, double toTick) const
{
    if (m_ticks.size() < 2 || fromTick < m_ticks.front() || toTick > m_ticks.back())
        return false;
    return std::none_of(m_gaps.begin(), m_gaps.end(),
                        [&](std::size_t gap) { return m_ticks[gap - 1] < toTick && m_ticks[gap] > fromTick; });
}

/// The index of the first sample after the tick: 0 before the first, the count after the last.
std::size_t eSpeedDistance::sampleAfter(double tick) const
{
    return std::upper_bound(m_ticks.begin(), m_ticks.end(), tick) - m_ticks.begin();
}

double eSpeedDistance::at(double tick) const
{
    if (m_ticks.empty())
        return 0;
    const std::size_t i = sampleAfter(tick);
    if (i == 0)
        return m_metres.front();
    if (i == m_ticks.size())
        return m_metres.back();
    // The speed changes evenly between samples, so the distance grows with the square of the time.
    const double seconds = (tick - m_ticks[i - 1]) / kTicksPerSecond;
    const double rate = (m_speeds[i] - m_speeds[i - 1]) / (m_ticks[i] - m_ticks[i - 1]) * kTicksPerSecond;
    return m_metres[i - 1] + (m_speeds[i - 1] + rate * seconds / 2) * seconds;
}

double eSpeedDistance::speedAt(double tick) const
{
    if (m_ticks.empty())
        return 0;
    const std::size_t i = sampleAfter(tick);
    if (i == 0)
        return m_speeds.front();
    if (i == m_ticks.size())
        return m_speeds.back();
    const double share = (tick - m_ticks[i - 1]) / (m_ticks[i] - m_ticks[i - 1]);
    return m_speeds[i - 1] + (m_speeds[i] - m_speeds[i - 1]) * share;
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
    AlongTrack placed = {.tick = static_cast<double>(fix.tick),
                         .position = fix.position,
                         .fromPath = std::numeric_limits<double>::max()};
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

const eCrossingTimer::SharedPath& eCrossingTimer::sharedPath(const eTimingLine& line) const
{
    for (const SharedPath& shared : m_shared) {
        if (shared.line.centre == line.centre && shared.line.direction == line.direction &&
            shared.line.width == line.width)
            return shared;
    }
    return m_shared.emplace_back(makeSharedPath(line));
}

eCrossingTimer::SharedPath eCrossingTimer::makeSharedPath(const eTimingLine& line) const
{
    SharedPath shared = {.line = line};
    const auto count = static_cast<std::size_t>(2 * kSharedReach / kSharedStep) + 1;
    const auto fromLine = [](std::size_t k) { return static_cast<double>(k) * kSharedStep - kSharedReach; };

    // Each pass, by the distance from where its smoothed path crosses the line, over the seconds around it. Of the
    // many passes of a long log, some spread over it are enough.
    std::vector<eCrossing> crossings = findCrossings(m_path, line);
    if (crossings.size() > kMostSharedPasses) {
        std::vector<eCrossing> spread;
        for (std::size_t k = 0; k < kMostSharedPasses; ++k)
            spread.push_back(crossings[k * crossings.size() / kMostSharedPasses]);
        crossings = std::move(spread);
    }
    std::vector<std::vector<std::optional<ePlanePoint>>> passes;
    for (const eCrossing& crossing : crossings) {
        const std::optional<double> lineAt = lineAlongTrack(crossing.tick, line);
        if (!lineAt)
            continue;
        const double ticks = kSharedSeconds * kTicksPerSecond;
        const auto first = std::partition_point(m_smooth.begin(), m_smooth.end(), [&](const eSmoothPoint& point) {
            return point.tick < crossing.tick - ticks;
        });
        const auto end = std::partition_point(
            first, m_smooth.end(), [&](const eSmoothPoint& point) { return point.tick <= crossing.tick + ticks; });
        if (end - first < 2)
            continue;
        std::vector<std::optional<ePlanePoint>>& pass = passes.emplace_back(count);
        auto i = static_cast<std::size_t>(first - m_smooth.begin());
        const auto last = static_cast<std::size_t>(end - m_smooth.begin()) - 1;
        for (std::size_t k = 0; k < count; ++k) {
            const double metres = *lineAt + fromLine(k);
            while (i <= last && m_along[i] < metres)
                ++i;
            if (i > last)
                break;
            if (i == static_cast<std::size_t>(first - m_smooth.begin()) ||
                m_smooth[i].tick - m_smooth[i - 1].tick > kLongestSmoothGap)
                continue;
            const double step = m_along[i] - m_along[i - 1];
            const double share = step > 0 ? (metres - m_along[i - 1]) / step : 0;
            pass[k] = m_smooth[i - 1].position + (m_smooth[i].position - m_smooth[i - 1].position) * share;
        }
        // Across a dropout the smoothed path is a chord, shorter than the road: the distances from the line beyond
        // it are off, and a pass that crosses the line in one places nothing.
        const auto atLine = static_cast<std::size_t>(kSharedReach / kSharedStep);
        if (!pass[atLine]) {
            passes.pop_back();
            continue;
        }
        std::size_t hole = atLine;
        while (hole > 0 && pass[hole - 1])
            --hole;
        std::fill(pass.begin(), pass.begin() + static_cast<std::ptrdiff_t>(hole), std::nullopt);
        hole = atLine;
        while (hole < count && pass[hole])
            ++hole;
        std::fill(pass.begin() + static_cast<std::ptrdiff_t>(hole), pass.end(), std::nullopt);
    }
    if (std::ssize(passes) < 2) {
        shared.passes = static_cast<int>(passes.size());
        return shared;
    }

    // At each point, the mean of the passes near their median, when they are most of them.
    std::vector<std::optional<ePlanePoint>> points(count);
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t k = 0; k < count; ++k) {
        xs.clear();
        ys.clear();
        for (const auto& pass : passes) {
            if (pass[k]) {
                xs.push_back(pass[k]->x);
                ys.push_back(pass[k]->y);
            }
        }
        if (2 * std::ssize(xs) <= std::ssize(passes))
            continue;
        const auto middle = std::ssize(xs) / 2;
        std::nth_element(xs.begin(), xs.begin() + middle, xs.end());
        std::nth_element(ys.begin(), ys.begin() + middle, ys.end());
        const ePlanePoint median = {xs[middle], ys[middle]};
        ePlanePoint sum;
        int added = 0;
        for (const auto& pass : passes) {
            if (pass[k] && pass[k]->distanceTo(median) <= kSharedOutlier) {
                sum = sum + *pass[k];
                ++added;
            }
        }
        if (2 * added > std::ssize(passes))
            points[k] = sum * (1.0 / added);
    }

    // The unbroken stretch around the line.
    const auto atLine = static_cast<std::size_t>(kSharedReach / kSharedStep);
    if (!points[atLine])
        return shared;
    std::size_t first = atLine;
    while (first > 0 && points[first - 1])
        --first;
    std::size_t end = atLine + 1;
    while (end < count && points[end])
        ++end;
    for (std::size_t k = first; k < end; ++k) {
        shared.along.push_back(
            shared.points.empty() ? 0 : shared.along.back() + shared.points.back().distanceTo(*points[k]));
        shared.points.push_back(*points[k]);
    }
    shared.firstFromLine = fromLine(first);

    // Where the shared path crosses the line, nearest to where the passes do.
    std::optional<double> crossed;
    for (std::size_t i = 1; i < shared.points.size(); ++i) {
        const double before = (shared.points[i - 1] - line.centre).dot(line.direction);
        const double after = (shared.points[i] - line.centre).dot(line.direction);
        if (!(before < 0 && after >= 0))
            continue;
        const double at = shared.along[i - 1] + (shared.along[i] - shared.along[i - 1]) * (-before / (after - before));
        const double nearLine = shared.along[atLine - first];
        if (!crossed || std::abs(at - nearLine) < std::abs(*crossed - nearLine))
            crossed = at;
    }
    if (!crossed) {
        shared.points.clear();
        shared.along.clear();
        return shared;
    }
    for (double& metres : shared.along)
        metres -= *crossed;
    shared.passes = static_cast<int>(passes.size());
    shared.crossings = std::move(crossings);
    return shared;
}

void eCrossingTimer::addLagAlong(const SharedPath& shared, LagSums& sums) const
{
    // Each fix lies short of where the distance places it by its speed times the lag. Each pass has an offset of its
    // own, which the sums within passes leave out.
    std::vector<Residual> residuals;
    for (const eCrossing& crossing : shared.crossings) {
        const std::optional<double> lineAt = lineAlongTrack(crossing.tick, shared.line);
        residuals.clear();
        if (!lineAt || !fitWithDistance(crossing.tick, shared.line, *lineAt, &shared, 0, &residuals))
            continue;
        double n = 0, sv = 0, sr = 0, svv = 0, svr = 0, srr = 0;
        for (const Residual& residual : residuals) {
            n += 1;
            sv += residual.speed;
            sr += residual.metres;
            svv += residual.speed * residual.speed;
            svr += residual.speed * residual.metres;
            srr += residual.metres * residual.metres;
        }
        sums.covariance += svr - sv * sr / n;
        sums.variance += svv - sv * sv / n;
        sums.spread += srr - sr * sr / n;
        sums.count += static_cast<int>(n);
    }
}

double eCrossingTimer::fixLag() const
{
    if (m_lag)
        return *m_lag;
    // Lines across the log's own path at fixes spread over it, where the car is moving.
    std::vector<LagSums> lines;
    const std::size_t count = m_fixes.size();
    for (std::size_t k = 0; k < kLagLines; ++k) {
        const std::size_t from = (2 * k + 1) * count / (2 * kLagLines);
        const std::size_t end = std::min(count, from + count / (2 * kLagLines) + 1);
        for (std::size_t i = from; i < end; ++i) {
            const AlongTrack& fix = m_fixes[i];
            if (!fix.placed || fix.fromPath > m_farFromPath || fix.heading == ePlanePoint() ||
                !(m_distance.speedAt(fix.tick) >= kLeastLagSpeed))
                continue;
            const SharedPath shared = makeSharedPath({fix.position, fix.heading, kLagLineWidth});
            LagSums sums;
            if (shared.passes >= kFewestSharedPasses && !shared.points.empty())
                addLagAlong(shared, sums);
            if (sums.variance > 0 && sums.count > 2)
                lines.push_back(sums);
            break;
        }
    }
    m_lag = 0;
    if (std::ssize(lines) < kFewestLagLines)
        return *m_lag;
    LagSums all;
    for (const LagSums& line : lines) {
        all.covariance += line.covariance;
        all.variance += line.variance;
        all.spread += line.spread;
        all.count += line.count;
    }
    const double seconds = -all.covariance / all.variance;
    // Where the speed hardly changes, or the fixes jitter, the lag cannot be told from their own error. The errors of
    // the shared path through the corners, where the car is slow, would pass for one too: they are common to the
    // passes over a line, so the lines' own lags, which they move apart, tell them.
    const double withinLines =
        std::max(all.spread - all.covariance * all.covariance / all.variance, 0.0) / (all.count - 2) / all.variance;
    double apart = 0;
    for (const LagSums& line : lines)
        apart += line.variance * squared(-line.covariance / line.variance - seconds);
    const double betweenLines = apart / all.variance / static_cast<double>(lines.size() - 1);
    const double error = std::sqrt(std::max(withinLines, betweenLines));
    if (error <= kLeastLagError && std::abs(seconds) >= kShortestLag && std::abs(seconds) <= kLongestLag)
        m_lag = seconds * kTicksPerSecond;
    return *m_lag;
}

std::optional<double> eCrossingTimer::alongShared(const SharedPath& shared, const AlongTrack& fix, double fromLine,
                                                  double search) const
{
    const double hint = (fromLine - shared.firstFromLine) / kSharedStep;
    search /= kSharedStep;
    const auto size = static_cast<double>(shared.points.size());
    if (!(hint > -search && hint < size + search))
        return std::nullopt;
    const auto first = static_cast<std::size_t>(std::max(1.0, std::floor(hint - search)));
    const auto end = static_cast<std::size_t>(std::min(size, std::ceil(hint + search)));
    double nearest = std::numeric_limits<double>::max();
    std::optional<double> along;
    for (std::size_t i = first; i < end; ++i) {
        const ePlanePoint from = shared.points[i - 1];
        const ePlanePoint step = shared.points[i] - from;
        const double length = shared.along[i] - shared.along[i - 1];
        const double share = length > 0 ? std::clamp((fix.position - from).dot(step) / squared(length), 0.0, 1.0) : 0;
        const ePlanePoint off = fix.position - (from + step * share);
        if (const double distance = off.dot(off); distance < nearest) {
            nearest = distance;
            // A fix beyond the ends would be placed on them.
            const bool atEnd = (i == 1 && share == 0) || (i + 1 == shared.points.size() && share == 1);
            along = atEnd ? std::nullopt : std::optional(shared.along[i - 1] + share * length);
        }
    }
    // A fix off the shared path was on another line, where the passes are no guide.
    return nearest <= squared(m_farFromPath) ? along : std::nullopt;
}

std::optional<double> eCrossingTimer::fitWithDistance(double tick, const eTimingLine& line, double lineAt,
                                                      const SharedPath* shared, double lag,
                                                      std::vector<Residual>* residuals,
                                                      std::optional<double> lineAfter) const
{
    // The distance where the fix was taken, which its frame may hold until later.
    const auto travelled = [&](const AlongTrack& fix) {
        return lag == 0 ? fix.travelled : m_distance.at(fix.tick - lag);
    };
    const std::vector<AlongTrack> near =
        shared ? placeFixes(tick, kReachAlongShared, {}, 0) : placeFixes(tick, kReachWithDistance, line.direction, 0);
    if (std::ssize(near) < kFewestNearLine || !m_distance.covers(near.front().tick, near.back().tick))
        return std::nullopt;
    std::vector<AlongTrack> wide = placeFixes(tick, kScaleReach, {}, 0);
    std::erase_if(wide, [&](const AlongTrack& fix) {
        return !m_distance.covers(std::min(fix.tick, tick), std::max(fix.tick, tick));
    });
    const double origin = m_distance.at(tick);

    // The speed channel's scale, over the whole stretch: the smoothed path's errors in the corners add little to it.
    // Across a dropout at the tick, the path is a chord, so each side is fitted with an offset of its own.
    const double dropout = dropoutMetresAround(tick);
    std::array<double, 2> n = {}, sz = {}, szz = {}, su = {}, suz = {};
    for (const AlongTrack& fix : wide) {
        const std::size_t side = dropout > 0 && fix.tick > tick ? 1 : 0;
        const double z = travelled(fix) - origin;
        n[side] += 1;
        sz[side] += z;
        szz[side] += z * z;
        su[side] += fix.metres;
        suz[side] += fix.metres * z;
    }
    double covariance = 0;
    double variance = 0;
    for (std::size_t side = 0; side < n.size(); ++side) {
        if (n[side] > 0) {
            covariance += suz[side] - sz[side] * su[side] / n[side];
            variance += szz[side] - sz[side] * sz[side] / n[side];
        }
    }
    const double scale = variance > 0 ? covariance / variance : 0;
    if (!(scale > kLeastScale && scale < kGreatestScale))
        return std::nullopt;

    // Where the car was at the tick, in metres beyond the line, from the fixes around it. A dropout over the line
    // makes the pass's own path a chord across it, which shortens the distances from the line by up to a third of
    // its length: the fixes are sought that much farther along the shared path.
    const double search = lineAfter ? kSharedSearch : kSharedSearch + kChordShortening * dropout;
    double beyond = 0;
    int fixes = 0;
    for (const AlongTrack& fix : near) {
        const double fromLine = fix.metres - (lineAfter && fix.tick > tick ? *lineAfter : lineAt);
        const std::optional<double> metres =
            shared ? alongShared(*shared, fix, fromLine, search) : std::optional(fromLine);
        if (metres) {
            beyond += *metres - scale * (travelled(fix) - origin);
            ++fixes;
            if (residuals)
                residuals->push_back(
                    {*metres - scale * (fix.travelled - origin), scale * m_distance.speedAt(fix.tick)});
        }
    }
    if (fixes < kFewestNearLine)
        return std::nullopt;
    return m_distance.tickAt(origin - beyond / fixes / scale);
}

double eCrossingTimer::tickOf(double tick, const eTimingLine& line) const
{
    // The fixes count at the ticks of their frames, which may come a little after they were taken: the distance fit
    // allows for that, and the others are moved back by as much.
    const SharedPath& shared = sharedPath(line);
    const double lag = fixLag();
    const std::optional<double> lineAt = lineAlongTrack(tick, line);
    if (!lineAt)
        return tick - lag;
    const bool isShared = shared.passes >= kFewestSharedPasses && !shared.points.empty();
    std::optional<double> fitted = isShared ? fitWithDistance(tick, line, *lineAt, &shared, lag) : std::nullopt;
    if (!fitted)
        fitted = fitWithDistance(tick, line, *lineAt, nullptr, lag);
    const bool byDistance = fitted.has_value();
    if (fitted)
        *fitted += lag;
    if (!fitted) {
        // A parabola in seconds from the crossing.
        std::array<double, 5> s = {};
        std::array<double, 3> p = {};
        for (const AlongTrack& fix : placeFixes(tick, kReachInTime, line.direction, kFewestOnEachSide)) {
            const double t = (fix.tick - tick) / kTicksPerSecond;
            const std::optional<double> u = isShared ? alongShared(shared, fix, fix.metres - *lineAt, kSharedSearch)
                                                     : std::optional(fix.metres - *lineAt);
            if (!u)
                continue;
            double power = 1;
            for (std::size_t k = 0; k < s.size(); ++k, power *= t) {
                s[k] += power;
                if (k < p.size())
                    p[k] += *u * power;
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
    if (!fitted || !std::isfinite(*fitted))
        return tick - lag;
    if (std::abs(*fitted - tick) <= kLongestShift * kTicksPerSecond ||
        (byDistance && liesBetweenFixesAround(tick, *fitted)))
        return *fitted - lag;
    return tick - lag;
}

double eCrossingTimer::dropoutMetresAround(double tick) const
{
    const auto after =
        std::partition_point(m_path.begin(), m_path.end(), [&](const ePathPoint& point) { return point.tick < tick; });
    if (after == m_path.begin() || after == m_path.end() || !isDropout(*std::prev(after), *after))
        return 0;
    const auto i = static_cast<std::size_t>(after - m_path.begin());
    return m_fixes[i].placed && m_fixes[i - 1].placed ? std::abs(m_fixes[i].metres - m_fixes[i - 1].metres)
                                                      : std::prev(after)->position.distanceTo(after->position);
}

/// Where fixes are missing over the line, joining the two either side of it puts the crossing anywhere between them,
/// and the speed channel's distance may move it that far.
bool eCrossingTimer::liesBetweenFixesAround(double tick, double fitted) const
{
    const auto after =
        std::partition_point(m_path.begin(), m_path.end(), [&](const ePathPoint& point) { return point.tick < tick; });
    if (after == m_path.begin() || after == m_path.end() || !isDropout(*std::prev(after), *after))
        return false;
    const double margin = kLongestShift * kTicksPerSecond;
    return fitted >= static_cast<double>(std::prev(after)->tick) - margin &&
           fitted <= static_cast<double>(after->tick) + margin;
}

const eCrossingTimer::AlongTrack* eCrossingTimer::fixAt(int tick) const
{
    const auto at =
        std::partition_point(m_path.begin(), m_path.end(), [&](const ePathPoint& point) { return point.tick < tick; });
    return at != m_path.end() && at->tick == tick ? &m_fixes[static_cast<std::size_t>(at - m_path.begin())] : nullptr;
}

std::vector<double> eCrossingTimer::placesOnShared(const SharedPath& shared, const AlongTrack& fix) const
{
    // The nearest place of each run of steps that pass within the usual distance of a fix.
    std::vector<double> places;
    double nearest = std::numeric_limits<double>::max();
    double place = 0;
    for (std::size_t i = 1; i <= shared.points.size(); ++i) {
        double distance = std::numeric_limits<double>::max();
        double along = 0;
        if (i < shared.points.size()) {
            const ePlanePoint from = shared.points[i - 1];
            const ePlanePoint step = shared.points[i] - from;
            const double length = shared.along[i] - shared.along[i - 1];
            const double share =
                length > 0 ? std::clamp((fix.position - from).dot(step) / squared(length), 0.0, 1.0) : 0;
            distance = fix.position.distanceTo(from + step * share);
            along = shared.along[i - 1] + share * length;
        }
        if (distance <= m_farFromPath) {
            if (distance < nearest) {
                nearest = distance;
                place = along;
            }
        } else if (nearest <= m_farFromPath) {
            places.push_back(place);
            nearest = std::numeric_limits<double>::max();
        }
    }
    return places;
}

std::optional<double> eCrossingTimer::tickInDropout(const ePathPoint& from, const ePathPoint& to,
                                                    const eTimingLine& line) const
{
    const SharedPath& shared = sharedPath(line);
    const AlongTrack* before = fixAt(from.tick);
    const AlongTrack* after = fixAt(to.tick);
    if (shared.passes < kFewestSharedPasses || shared.points.empty() || !before || !after || !before->placed ||
        !after->placed || !m_distance.covers(from.tick, to.tick))
        return std::nullopt;
    const double lag = fixLag();
    const double travelled = m_distance.at(to.tick - lag) - m_distance.at(from.tick - lag);
    if (!(travelled > 0))
        return std::nullopt;

    // The places of the two fixes that lie either side of the line, as far apart as the car went between them.
    std::optional<std::pair<double, double>> best;
    double bestMisfit = 0;
    for (const double ahead : placesOnShared(shared, *before)) {
        for (const double beyond : placesOnShared(shared, *after)) {
            const double scale = (beyond - ahead) / travelled;
            const double misfit = std::abs(std::log(scale));
            if (ahead < 0 && beyond >= 0 && scale > kLeastScale && scale < kGreatestScale &&
                (!best || misfit < bestMisfit)) {
                best = {ahead, beyond};
                bestMisfit = misfit;
            }
        }
    }
    if (!best)
        return std::nullopt;
    const auto [ahead, beyond] = *best;
    const double scale = (beyond - ahead) / travelled;
    const double guess = std::clamp(m_distance.tickAt(m_distance.at(from.tick - lag) - ahead / scale),
                                    static_cast<double>(from.tick), static_cast<double>(to.tick));

    // Refined from the fixes on either side, each placed near where it is known to lie.
    const std::optional<double> fitted =
        fitWithDistance(guess, line, before->metres - ahead, &shared, lag, nullptr, after->metres - beyond);
    const double margin = kLongestShift * kTicksPerSecond;
    if (fitted && std::isfinite(*fitted) && *fitted >= from.tick - margin && *fitted <= to.tick + margin)
        return *fitted;
    return guess;
}
