#include "Engine/Track/Path.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Track/CrossingTimer.h"

namespace {

constexpr int kShortestLap = 10 * kTicksPerSecond;

/// The slowest receivers give a fix every second.
constexpr int kLongestFixInterval = kTicksPerSecond * 3 / 2;

/// Nothing is interpolated across a longer dropout.
constexpr int kLongestBridgedDropout = 30 * kTicksPerSecond;

/// Metres; jitter stays below this.
constexpr double kStride = 6;

/// Metres before and after a point over which the direction of travel is taken.
constexpr double kDirectionBase = 10;

/// 70 degrees allow for the chord that stands in for a corner during a dropout.
constexpr double kDropoutHeadingTolerance = 0.342;

/// How far a cornering car may have been from the straight line between two fixes.
double swayBetween(const ePathPoint& from, const ePathPoint& to)
{
    constexpr double kHardCornering = 20;  // m/s²
    const double seconds = ticksToSeconds(to.tick - from.tick);
    return std::min(kHardCornering * seconds * seconds / 8, from.position.distanceTo(to.position) / 4);
}

bool isReachable(const ePathPoint& from, const ePathPoint& to)
{
    constexpr double kTopSpeed = 200.0 / kTicksPerSecond;
    constexpr double kPositionError = 20;
    return from.position.distanceTo(to.position) <= kTopSpeed * (to.tick - from.tick) + kPositionError;
}

double distanceToStep(ePlanePoint point, ePlanePoint from, ePlanePoint to)
{
    const ePlanePoint step = to - from;
    const double share = step == ePlanePoint() ? 0 : std::clamp((point - from).dot(step) / step.dot(step), 0.0, 1.0);
    return point.distanceTo(from + step * share);
}

/// Whether the car was already driving when the path begins, rather than standing where it may leave any way.
bool isMovingAtStart(ePathSpan path)
{
    constexpr int kLongestToDirectionBase = 2 * kTicksPerSecond;  // at 5 m/s
    for (std::size_t i = 1; i < path.size() && path[i].tick - path[0].tick <= kLongestToDirectionBase; ++i) {
        if (isDropout(path[i - 1], path[i]))
            return false;
        if (path[i].position.distanceTo(path[0].position) >= kDirectionBase)
            return true;
    }
    return false;
}

/// Where the step to point `index` meets the line, which it is known to straddle, if that is within the width.
std::optional<eCrossing> crossingOfStep(ePathSpan path, std::size_t index, const eTimingLine& line)
{
    const ePathPoint& from = path[index - 1];
    const ePathPoint& to = path[index];
    const ePlanePoint step = to.position - from.position;
    const double share = (line.centre - from.position).dot(line.direction) / step.dot(line.direction);
    const ePlanePoint position = from.position + step * share;
    const double reach = line.width / 2 + swayBetween(from, to);
    if (to.tick - from.tick > kLongestBridgedDropout || !(position.distanceTo(line.centre) <= reach))
        return std::nullopt;
    return eCrossing{from.tick + share * (to.tick - from.tick), index, position};
}

bool followsLine(ePathSpan path, const eCrossing& crossing, const eTimingLine& line)
{
    const bool guessed = isDropout(path[crossing.index - 1], path[crossing.index]);
    return directionOfTravel(path, crossing.index, crossing.position).dot(line.direction) >=
           (guessed ? kDropoutHeadingTolerance : kHeadingTolerance);
}

}  // namespace

ePath projectFixes(std::span<const eGpsFix> fixes, const eLocalFrame& frame)
{
    ePath path;
    path.reserve(fixes.size());
    for (const eGpsFix& fix : fixes) {
        const ePathPoint point = {fix.tick, frame.toLocal(fix.position)};
        const std::size_t count = path.size();
        if (count >= 2 && !isReachable(path.back(), point) && isReachable(path[count - 2], point))
            path.pop_back();
        path.push_back(point);
    }
    return path;
}

ePathSpan pathAround(ePathSpan path, int startTick, int endTick)
{
    auto first = std::partition_point(path.begin(), path.end(), [&](auto& point) { return point.tick <= startTick; });
    if (first != path.begin())
        --first;
    auto end = std::partition_point(first, path.end(), [&](auto& point) { return point.tick < endTick; });
    if (end != path.end())
        ++end;
    return {first, end};
}

bool isDropout(const ePathPoint& from, const ePathPoint& to)
{
    return to.tick - from.tick > kLongestFixInterval && from.position.distanceTo(to.position) > kStride;
}

std::vector<double> travelledDistances(ePathSpan path)
{
    std::vector<double> distances;
    distances.reserve(path.size());
    std::size_t anchor = 0;
    double atAnchor = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const double stride = path[anchor].position.distanceTo(path[i].position);
        distances.push_back(atAnchor + stride);
        if (stride >= kDirectionBase) {
            anchor = i;
            atAnchor += stride;
        }
    }
    return distances;
}

ePlanePoint directionOfTravel(ePathSpan path, std::size_t index, ePlanePoint point)
{
    const auto isNear = [&](std::size_t i) { return path[i].position.distanceTo(point) < kDirectionBase; };
    std::size_t before = index - 1;
    while (before > 0 && isNear(before) && !isDropout(path[before - 1], path[before]))
        --before;
    std::size_t after = index;
    while (after + 1 < path.size() && isNear(after) && !isDropout(path[after], path[after + 1]))
        ++after;
    return (path[after].position - path[before].position).normalized();
}

std::optional<eTimingLine> lineAcrossPath(ePathSpan path, ePlanePoint centre, double width)
{
    const auto distance = [&](std::size_t i) { return distanceToStep(centre, path[i - 1].position, path[i].position); };

    // A car that is parked at the line may leave it any way, and a dropout's chord cuts corners: such a passage
    // gives the direction only when there is no better one. A log that begins as the car drives over the line
    // gives it there, since the next passage near the line may be on another road that crosses it.
    std::optional<eTimingLine> doubtful;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (!(distance(i) <= width / 2))
            continue;
        bool isDoubtful = i == 1 && path[0].position.distanceTo(centre) <= width / 2 && !isMovingAtStart(path);
        std::size_t nearest = i;
        for (; i < path.size() && distance(i) <= width / 2 + kStride; ++i) {
            if (distance(i) < distance(nearest))
                nearest = i;
            isDoubtful = isDoubtful || isDropout(path[i - 1], path[i]);
        }
        const eTimingLine line = {centre, directionOfTravel(path, nearest, path[nearest].position), width};
        if (!isDoubtful && i < path.size())
            return line;
        if (!doubtful)
            doubtful = line;
    }
    return doubtful;
}

std::vector<eCrossing> findCrossings(ePathSpan path, const eTimingLine& line, const eCrossingTimer* timer)
{
    std::vector<eCrossing> crossings;

    // A crossing is pending until the car is well away from it, and void if the car falls back before that.
    std::optional<eCrossing> pending;
    const auto confirm = [&] {
        if (pending && followsLine(path, *pending, line)) {
            if (timer)
                pending->tick = timer->tickOf(pending->tick, line);
            crossings.push_back(*pending);
        }
        pending.reset();
    };

    bool wasBehind = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const double beyond = (path[i].position - line.centre).dot(line.direction);
        if (beyond < 0)
            pending.reset();
        else if (wasBehind)
            pending = crossingOfStep(path, i, line);
        // Across a dropout the chord between the fixes may miss the line, or cross it far from where the car did:
        // the passes over the line and the speed channel tell whether and when the car crossed it.
        if (timer && i > 0 && isDropout(path[i - 1], path[i])) {
            if (const std::optional<double> tick = timer->tickInDropout(path[i - 1], path[i], line)) {
                if (pending && pending->index != i)
                    confirm();
                pending.reset();
                crossings.push_back({*tick, i, line.centre});
            }
        }
        if (pending && path[i].position.distanceTo(pending->position) >= kStride)
            confirm();
        wasBehind = beyond < 0;
    }
    confirm();
    return crossings;
}

std::vector<int> findLapStarts(ePathSpan path, const eTimingLine& line, const eCrossingTimer* timer)
{
    std::vector<int> starts;
    for (const eCrossing& crossing : findCrossings(path, line, timer)) {
        const int tick = roundToInt(crossing.tick);
        if (starts.empty() || tick - starts.back() >= kShortestLap)
            starts.push_back(tick);
    }
    return starts;
}
