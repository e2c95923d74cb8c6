#include "Engine/Analysis/TableAxis.h"

#include "Engine/Base/Saturate.h"

namespace {

/// In steps. Without it 0.3 / 0.1 would lose its last breakpoint.
constexpr double kCountTolerance = 1e-6;

}  // namespace

void eTableAxis::deriveStepOrPoints()
{
    if (creation == eAxisCreation::Step && step > 0)
        points = floorToInt((max - min) / step + kCountTolerance + 1);
    else if (creation == eAxisCreation::LinearInterpolation && max > min && points > 1)
        step = (max - min) / (points - 1);
}

void eTableAxis::makeUsable()
{
    points = std::clamp(points, kMinTablePoints, kMaxTablePoints);
    step = std::max(step, kMinTableStep);
    deriveStepOrPoints();
    if (points > kMaxTablePoints) {
        points = kMaxTablePoints;
        step = (max - min) / (points - 1);
    }
}

wxString eTableAxis::problem() const
{
    if (creation == eAxisCreation::Step && step == 0)
        return "Please specify step.";
    if (points > kMaxTablePoints)
        return wxString::Format("Too many points (max %i).", kMaxTablePoints);
    if (points < kMinTablePoints)
        return "Not enough points (a least 2).";
    if (max <= min)
        return "Axis minimum value has to be lower than maximum!";
    return {};
}

std::vector<double> eTableAxis::computeBreakpoints() const
{
    std::vector<double> breakpoints(std::clamp(points, 0, kMaxTablePoints));
    for (int i = 0; i < std::ssize(breakpoints); ++i)
        breakpoints[i] = min + i * step;
    return breakpoints;
}

double eTableAxis::fractionOf(double value) const
{
    return points > 1 ? (value - min) / (step * (points - 1)) : 0;
}
