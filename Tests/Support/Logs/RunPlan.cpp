#include "Support/Logs/RunPlan.h"

#include "Support/Logs/Noise.h"

#include <algorithm>
#include <functional>

namespace {

constexpr double kGravity = 9.80665;
constexpr double kFlatOut = 90;      // m/s, beyond the car's reach
constexpr double kPitSpeed = 16.6;   // m/s
constexpr double kGentleUse = 0.45;  // of the grip, when no clock is running

/// How hard the driver tries at one place.
struct eEffort {
    double gripUse = 1;
    double topSpeed = kFlatOut;
};

/// Limits the speed by the corners, then works backwards from the stop so that every limit can be braked for.
void limitSpeeds(eRunPlan& plan, double end, const std::function<eEffort(double)>& effortAt)
{
    plan.speedLimits.assign(static_cast<std::size_t>(end) + 1, 0);
    for (std::size_t metre = plan.speedLimits.size() - 1; metre-- > 0;) {
        const auto distance = static_cast<double>(metre);
        const eEffort effort = effortAt(distance);
        const double grip = plan.grip * effort.gripUse * kGravity;
        const double curvature = std::max(std::abs(plan.course.at(distance).curvature), 1e-6);

        const double ahead = plan.speedLimits[metre + 1];
        const double cornering = std::min(ahead * ahead * curvature / grip, 1.0);
        const double braking = 0.9 * grip * std::sqrt(1 - cornering * cornering);
        plan.speedLimits[metre] =
            std::min({effort.topSpeed, std::sqrt(grip / curvature), std::sqrt(ahead * ahead + 2 * braking)});
    }
}

/// Nobody takes a corner the same way twice, and some laps come together better than others.
eEffort racingEffort(std::uint32_t seed, double distance, int lap)
{
    return {0.92 + 0.025 * whiteNoise(seed * 2, lap) + 0.055 * smoothNoise(seed * 2 + 1, distance / 170)};
}

eRunPlan planCircuit(int laps, std::uint32_t seed)
{
    constexpr double kPitLane = 110;  // m, from the box to either end
    eRunPlan plan{.course = eCourse::circuit(), .start = 60, .grip = 1.4, .seed = seed};
    const double length = plan.course.length();
    for (int lap = 1; lap <= laps + 1; ++lap)
        plan.lines.push_back(lap * length);

    const double end = plan.lines.back() + length - 60;
    limitSpeeds(plan, end, [&](double distance) -> eEffort {
        if (distance < plan.start + kPitLane || distance > end - kPitLane)
            return {kGentleUse, kPitSpeed};
        // The last corners of the out lap are taken at speed, for a flying start.
        if (distance < length - 700 || distance > plan.lines.back() + 150)
            return {0.6, 42};
        return racingEffort(seed, distance, static_cast<int>(distance / length));
    });
    return plan;
}

eRunPlan planRally(std::uint32_t seed)
{
    eRunPlan plan{.course = eCourse::rallyStage(), .grip = 0.85, .seed = seed};
    const double finish = plan.course.length() - 250;
    plan.lines = {20, finish};
    limitSpeeds(plan, plan.course.length(),
                [&](double distance) { return distance < finish ? racingEffort(seed, distance, 0) : eEffort{0.7}; });
    return plan;
}

eRunPlan planDrag(std::uint32_t seed)
{
    constexpr double kQuarterMile = 402.336;
    eRunPlan plan{.course = eCourse::strip(), .lines = {0, kQuarterMile}, .seed = seed};
    plan.grip = 1.25 + 0.15 * whiteNoise(seed, 0);
    limitSpeeds(plan, 780, [](double) { return eEffort{kGentleUse}; });
    return plan;
}

eRunPlan planDyno(std::uint32_t seed)
{
    constexpr double kPullStart = 90;
    constexpr double kPullEnd = 260;
    eRunPlan plan{.course = eCourse::strip(), .lines = {kPullStart, kPullEnd}, .rollerGear = 4, .seed = seed};
    limitSpeeds(plan, 680, [](double distance) { return eEffort{0.25, distance < kPullStart ? 14 : kFlatOut}; });
    return plan;
}

}  // namespace

double eRunPlan::speedLimitAt(double distance) const
{
    const auto metre = static_cast<std::size_t>(distance);
    if (metre + 1 >= speedLimits.size())
        return 0;
    return std::lerp(speedLimits[metre], speedLimits[metre + 1], distance - static_cast<double>(metre));
}

eRunPlan planRun(eProjectType type, int laps, std::uint32_t seed)
{
    switch (type) {
    case eProjectType::Rally: return planRally(seed);
    case eProjectType::Drag: return planDrag(seed);
    case eProjectType::Dyno: return planDyno(seed);
    default: return planCircuit(laps, seed);
    }
}
