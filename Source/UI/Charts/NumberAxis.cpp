#include "UI/Charts/NumberAxis.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"

#include <cmath>

namespace {

constexpr double kWantedIntervals = 9;
constexpr int kMostDecimals = 9;

/// The share of a tick interval that counts as a rounding error.
constexpr double kTolerance = 1e-4;

/// Like lap times, "1:23.456". Whole seconds go without their fraction. Minutes are counted beyond what a lap
/// time holds, so that a long time keeps all its digits.
wxString timeLabel(double seconds)
{
    const std::int64_t milliseconds = truncateToInt<std::int64_t>(std::round(std::abs(seconds) * 1000));
    const std::int64_t wholeSeconds = milliseconds / 1000;
    wxString text = wholeSeconds < 60 ? intToString(wholeSeconds)
                                      : intToString(wholeSeconds / 60) +
                                            wxString::Format(":%02d", static_cast<int>(wholeSeconds % 60));
    if (milliseconds % 1000 != 0)
        text += wxString::Format(".%03d", static_cast<int>(milliseconds % 1000));
    return (seconds < 0 && milliseconds > 0 ? "-" : "") + text;
}

}  // namespace

double eNumberAxis::tickInterval() const
{
    if (fixedTickInterval > 0)
        return fixedTickInterval;
    const double rough = (maximum - minimum) / kWantedIntervals;
    if (!std::isnormal(rough) || rough < 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1, 2, 5}) {
        if (rough / power <= factor + kTolerance)
            return power * factor;
    }
    return power * 10;
}

int eNumberAxis::tickCount() const
{
    if (!std::isfinite(maximum - minimum) || maximum < minimum)
        return 0;
    return truncateToInt((maximum - minimum) / tickInterval() + kTolerance + 1);
}

wxString eNumberAxis::label(int step) const
{
    if (step < std::ssize(fixedLabels))
        return fixedLabels[step];
    if (timeLabels)
        return timeLabel(valueAtStep(step));
    return formatTickValue(valueAtStep(step), tickInterval(), decimals, kMostDecimals);
}

double eNumberAxis::fractionOf(double value) const
{
    return maximum > minimum ? (value - minimum) / (maximum - minimum) : 0.5;
}

wxString formatTickValue(double value, double interval, int leastDecimals, int mostDecimals)
{
    const auto rounded = [value](int decimals) {
        const double power = std::pow(10.0, decimals);
        return std::round(value * power) / power;
    };
    int decimals = leastDecimals;
    while (decimals < mostDecimals && std::abs(rounded(decimals) - value) > kTolerance * interval)
        ++decimals;
    return formatFixed(rounded(decimals) == 0 ? 0 : value, decimals);  // never "-0"
}
