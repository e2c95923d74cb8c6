#include "Engine/Graph/AxisSteps.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kRulerSpan = 300;  // pixels that hold two to five labels
constexpr double kTicksPerLongStep = 60000;

constexpr double kPitchTolerance = 4;
constexpr int kMostDecimals = 9;  ///< steps of a milliardth at the finest, written in "n" where narrow
constexpr double kRoundingSlack = 1e-6;
constexpr double kRoundingUlps = 8;
constexpr double kLeastTwoValueSpan = 0.7;  ///< of the range, between the outermost values of a low plot's scale

/// The multiples of `step`, a multiple of 10^`exponent`, that lie within the range.
eValueScale multiplesOf(double minimum, double maximum, double step, int exponent)
{
    eValueScale scale{.decimals = std::max(-exponent, 0), .power = std::pow(10, exponent)};
    const auto first = truncateToInt<std::int64_t>(std::ceil(minimum / step - kRoundingSlack));
    const auto last = truncateToInt<std::int64_t>(std::floor(maximum / step + kRoundingSlack));
    // Where the range is narrower than the precision of its values, neighbouring multiples fall on one value.
    for (std::int64_t multiple = first; multiple <= last; ++multiple) {
        if (const double value = static_cast<double>(multiple) * step;
            scale.values.empty() || value > scale.values.back())
            scale.values.push_back(value);
    }
    return scale;
}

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
    if (!std::isfinite(step))  // a range near the largest double: its lines would be no numbers
        return {};

    return multiplesOf(minimum, maximum, step, exponent);
}

eValueScale twoValueScaleOf(double minimum, double maximum, bool wholeNumbers)
{
    const double range = maximum - minimum;
    if (!std::isfinite(range) || range <= 0)
        return {};
    // A range holds one multiple of a power of ten no larger than itself, and two of half that power. Two values
    // close together tell the scale's size badly: a finer step is taken until they span most of the range.
    const int exponent = floorToInt(std::log10(range));
    eValueScale finest;
    for (const auto& [factor, shift] : {std::pair{5, 0}, {2, 0}, {1, 0}, {5, -1}}) {
        const int stepExponent = exponent + shift;
        if (stepExponent < (wholeNumbers ? 0 : -kMostDecimals))
            break;
        const double step = factor * std::pow(10, stepExponent);
        if (!std::isfinite(step))
            return {};
        eValueScale scale = multiplesOf(minimum, maximum, step, stepExponent);
        if (scale.values.size() >= 2 && scale.values.back() - scale.values.front() >= kLeastTwoValueSpan * range)
            return scale;
        if (scale.values.size() >= 2)
            finest = std::move(scale);
    }
    return finest;
}

double eLabelForm::resolution() const
{
    return std::pow(10, 3 * thousands - decimals);
}

eLabelForm fullLabelForm(const eValueScale& scale, int thousands)
{
    thousands = std::clamp(thousands, kFewestThousands, kMostThousands);
    const int shift = 3 * thousands;
    const int decimals = std::max(shift - roundToInt(std::log10(scale.power)), 0);
    return {thousands, thousands < 0 ? decimals : std::max(scale.decimals, decimals)};
}

std::vector<eLabelForm> shorterLabelForms(const eValueScale& scale)
{
    double largest = 0;
    for (const double value : scale.values)
        largest = std::max(largest, std::abs(value));
    // Coarser forms would show no value's leading digit. A scale of zero alone needs no decimals.
    const double coarsest = largest > 0 ? std::pow(10, std::floor(std::log10(largest) + kRoundingSlack)) : 1;
    std::vector<eLabelForm> forms;
    // Thousands help only where there are some.
    // A form in thousandths or finer that cannot write a point would show more digits than the step has: "600µ" for
    // a step of ten millionths is no shorter than "0.0006".
    const double finest = fullLabelForm(scale).resolution() * (1 - kRoundingSlack);
    const auto addForms = [&](int thousands) {
        for (int decimals = fullLabelForm(scale, thousands).decimals; decimals >= 0; --decimals) {
            const eLabelForm form{thousands, decimals};
            if (form.resolution() <= coarsest * (1 + kRoundingSlack) && (thousands >= 0 || form.resolution() >= finest))
                forms.push_back(form);
        }
    };
    for (int thousands = 0; thousands <= kMostThousands && std::pow(10, 3 * thousands) <= std::max(largest, 1.0);
         ++thousands)
        addForms(thousands);
    // Thousandths and finer, after the plain forms of the same precision, where every value is below the next unit.
    for (int thousands = -1; thousands >= kFewestThousands && largest > 0 &&
                             largest < std::pow(10, 3 * (thousands + 1)) * (1 - kRoundingSlack);
         --thousands)
        addForms(thousands);
    std::stable_sort(forms.begin(), forms.end(), [](const eLabelForm& a, const eLabelForm& b) {
        return a.resolution() < b.resolution() * (1 - kRoundingSlack);
    });
    return forms;
}

std::vector<wxString> valueLabelsOf(const eValueScale& scale, int thousands)
{
    return valueLabelsOf(scale, fullLabelForm(scale, thousands));
}

std::vector<wxString> valueLabelsOf(const eValueScale& scale, const eLabelForm& form)
{
    static constexpr const char* kSuffixes[] = {"n", "\u00b5", "m", "", "k", "M", "G", "T"};
    const int thousands = std::clamp(form.thousands, kFewestThousands, kMostThousands);
    const double unit = std::pow(10, 3 * thousands);
    const double places = std::pow(10, form.decimals);
    std::vector<wxString> labels;
    for (const double value : scale.values) {
        // Halves away from zero, as a reader expects; the formatter would round them to even, and -0.5 to "-0".
        const double rounded = std::round(value / unit * places) / places;
        labels.push_back(formatFixed(rounded == 0 ? 0 : rounded, form.decimals) +
                         wxString::FromUTF8(kSuffixes[thousands - kFewestThousands]));
    }
    return labels;
}

std::vector<std::size_t> labelledValuesOf(const eValueScale& scale, const eLabelForm& form)
{
    const double resolution = form.resolution();
    const auto isExact = [&](double value) {
        // Only the rounding of the value's own digits is forgiven: a large value is no multiple of a unit for being
        // large.
        const double multiple = value / resolution;
        const double slack = kRoundingSlack * kRoundingSlack +
                             kRoundingUlps * std::numeric_limits<double>::epsilon() * std::abs(multiple);
        return std::abs(multiple - std::round(multiple)) <= slack;
    };
    const bool anyExact = std::any_of(scale.values.begin(), scale.values.end(), isExact);

    // Without an exact one, a value smaller than the resolution would lose its leading digit. Two named lines lie at
    // least a unit of the form apart: lines closer than that, labelled a unit apart, would make the axis read ten
    // times too coarse. Beyond the precision of doubles, neighbours may still round to one label: each is named once.
    const std::vector<wxString> labels = valueLabelsOf(scale, form);
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double value = scale.values[i];
        if (anyExact ? !isExact(value) : std::abs(value) < resolution * (1 - kRoundingSlack))
            continue;
        // Lines of values beyond the precision of doubles lie a few units of their last place off their multiples.
        const double blur = kRoundingUlps * std::numeric_limits<double>::epsilon() * std::abs(value);
        if (named.empty() || (labels[i] != labels[named.back()] &&
                              std::abs(value - scale.values[named.back()]) >= resolution * (1 - kRoundingSlack) - blur))
            named.push_back(i);
    }
    return named;
}
