#include "Engine/Graph/AxisSteps.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRulerSpan = 300;  // pixels that hold two to five labels
constexpr double kTicksPerLongStep = 60000;

constexpr double kPitchTolerance = 4;
constexpr int kMostDecimals = 3;
constexpr double kRoundingSlack = 1e-6;

}  // namespace

std::int64_t rulerStep(double pixelsPerUnit, bool isDistance)
{
    double span = kRulerSpan / pixelsPerUnit;
    const double unit = !isDistance && span >= kTicksPerLongStep ? kTicksPerLongStep : 1;
    span /= unit;

    double round = std::pow(10, std::floor(std::log10(span)));
    if (span / round > 5)
        round *= 5;
    else if (span / round > 2)
        round *= 2;
    return std::max(truncateToInt(round * unit / 2), 1);
}

eValueScale valueScaleOf(double minimum, double maximum, bool wholeNumbers, double pixels, double uiScale, double pitch)
{
    const double range = maximum - minimum;
    if (!std::isfinite(range) || range <= 0)
        return {};

    const double labels = std::max(std::floor(pixels / (uiScale * pitch)), 1.0);
    const int exponent = std::max(floorToInt(std::log10(range / labels)), wholeNumbers ? 0 : -kMostDecimals);
    const double power = std::pow(10, exponent);
    const auto isWideEnough = [&](double step) { return step / range * pixels > (pitch - kPitchTolerance) * uiScale; };
    const double step = isWideEnough(power) ? power : power * (isWideEnough(2 * power) ? 2 : 5);

    eValueScale scale{.decimals = std::max(-exponent, 0), .power = power};
    const auto first = truncateToInt<std::int64_t>(std::ceil(minimum / step - kRoundingSlack));
    const auto last = truncateToInt<std::int64_t>(std::floor(maximum / step + kRoundingSlack));
    for (std::int64_t multiple = first; multiple <= last; ++multiple)
        scale.values.push_back(static_cast<double>(multiple) * step);
    return scale;
}

std::vector<wxString> valueLabelsOf(const eValueScale& scale, int thousands)
{
    static constexpr const char* kSuffixes[] = {"", "k", "M", "G", "T"};
    thousands = std::clamp(thousands, 0, kMostThousands);
    const int shift = 3 * thousands;
    const int decimals = std::max(scale.decimals, std::max(shift - roundToInt(std::log10(scale.power)), 0));
    std::vector<wxString> labels;
    for (const double value : scale.values)
        labels.push_back(formatFixed(value / std::pow(10, shift), decimals) + kSuffixes[thousands]);
    return labels;
}
