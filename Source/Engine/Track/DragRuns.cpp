#include "Engine/Track/DragRuns.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"

namespace {

using eSpeeds = std::span<const eSpeedSample>;

/// m/s; what a GPS receiver may report for a standing car.
constexpr double kStandstill = 0.3;

/// Metres.
constexpr double kShortestRun = 5;

/// The ticks over which the launch's acceleration is taken.
constexpr int kLaunchBase = kTicksPerSecond / 5;

/// m/s², about ten times the pull of gravity: no car brakes to a stop or launches faster.
constexpr double kFastestChange = 100;

/// m/s per tick at which the speed changes from one sample to the next.
double changeBetween(const eSpeedSample& earlier, const eSpeedSample& later)
{
    return std::abs(later.speed - earlier.speed) / std::max(later.tick - earlier.tick, 1);
}

/// Without the samples at a standstill that the car could neither have reached from the speed before them nor left
/// for the speed after them: a receiver that loses its fix for a moment may give 0 there. Drops none at either end.
std::vector<eSpeedSample> withoutLostSamples(eSpeeds samples)
{
    constexpr double kFastestPerTick = kFastestChange / kTicksPerSecond;
    std::vector<eSpeedSample> kept;
    kept.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t after = i;
        while (after < samples.size() && samples[after].speed <= kStandstill)
            ++after;
        const bool lost = i > 0 && after > i && after < samples.size() &&
                          changeBetween(samples[i - 1], samples[i]) > kFastestPerTick &&
                          changeBetween(samples[after - 1], samples[after]) > kFastestPerTick;
        if (!lost)
            kept.insert(kept.end(), samples.begin() + i, samples.begin() + std::max(after, i + 1));
        i = std::max(after, i + 1);
    }
    return kept;
}

/// The ticks at which the rising distances are reached, with the speed changing evenly between samples.
std::vector<int> ticksAtDistances(eSpeeds samples, int startTick, int endTick, std::span<const double> distances)
{
    std::vector<int> ticks;
    auto next = std::partition_point(samples.begin(), samples.end(), [&](auto& one) { return one.tick <= startTick; });
    if (next == samples.begin() && next != samples.end())
        ++next;
    double travelled = 0;
    for (; next != samples.end(); ++next) {
        const eSpeedSample& previous = *(next - 1);
        const double slope = (next->speed - previous.speed) / (next->tick - previous.tick);
        for (int tick = std::max(previous.tick, startTick); tick < next->tick; ++tick) {
            const double step = (previous.speed + slope * (tick + 0.5 - previous.tick)) / kTicksPerSecond;
            // A distance counts for the tick that is nearest to it.
            while (ticks.size() < distances.size() && travelled + step / 2 >= distances[ticks.size()])
                ticks.push_back(tick);
            if (ticks.size() == distances.size() || tick >= endTick)
                return ticks;
            travelled += step;
        }
    }
    return ticks;
}

/// When the car moved off, which sample `moving` is the first to show beyond doubt. The launch is continued
/// backwards to zero speed, but not past the sample from which the speed has been rising.
int launchTick(eSpeeds samples, std::size_t moving)
{
    std::size_t lowest = moving - 1;
    while (lowest > 0 && samples[lowest - 1].speed < samples[lowest].speed)
        --lowest;
    const eSpeedSample& first = samples[moving];
    std::size_t later = moving;
    while (later + 1 < samples.size() && samples[later].tick < first.tick + kLaunchBase)
        ++later;
    const double gain = samples[later].speed - first.speed;
    if (gain <= 0)
        return samples[moving - 1].tick;
    const double launch = first.tick - first.speed * (samples[later].tick - first.tick) / gain;
    return std::max(roundToInt(launch), samples[lowest].tick);
}

}  // namespace

std::vector<eDragRun> findDragRuns(eSpeeds logged)
{
    const std::vector<eSpeedSample> samples = withoutLostSamples(logged);
    std::vector<eDragRun> runs;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1].speed > kStandstill || samples[i].speed <= kStandstill)
            continue;
        const int start = std::max(launchTick(samples, i), runs.empty() ? 0 : runs.back().endTick);
        while (i + 1 < samples.size() && samples[i].speed > kStandstill)
            ++i;
        const std::array marks = {kShortestRun, eDragDistances.back()};
        const std::vector<int> reached = ticksAtDistances(samples, start, samples[i].tick, marks);
        const bool complete = reached.size() == marks.size();
        const int end = complete ? reached.back() : samples[i].tick;
        if (!reached.empty() && end > start)
            runs.push_back({start, end, complete});
    }
    return runs;
}

std::vector<int> dragDistanceTicks(eSpeeds samples, int startTick, int endTick)
{
    return ticksAtDistances(withoutLostSamples(samples), startTick, endTick, eDragDistances);
}
