#include "UI/Charts/NumberAxis.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LapTimeText.h"

namespace {

constexpr double kWantedIntervals = 9;
constexpr int kMostDecimals = 9;

/// The share of a tick interval that counts as a rounding error.
constexpr double kTolerance = 1e-4;

/// Whole seconds go without their fraction.
wxString timeLabel(double seconds)
{
    const auto milliseconds = static_cast<unsigned>(roundToInt(std::abs(seconds) * 1000));
    const wxString text = formatLapTimeMs(milliseconds);
    return (seconds < 0 && milliseconds > 0 ? "-" : "") + (milliseconds % 1000 == 0 ? text.BeforeLast('.') : text);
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
