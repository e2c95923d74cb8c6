// Where the graph log puts the labels of its ruler and of its value scales.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

/// From one label of the ruler to the next, at least 1: in ticks, or on the distance axis in millimetres.
[[nodiscard]] std::int64_t rulerStep(double pixelsPerUnit, bool isDistance);

struct eValueScale {
    std::vector<double> values;  ///< ascending
    int decimals = 0;
    double power = 1;  ///< of ten, of which the step is 1, 2 or 5 times
};

/// The round values within a range that is spread over `pixels`, about `pitch` or more apart at 96 dpi. None unless
/// the range is finite and positive.
[[nodiscard]] eValueScale valueScaleOf(double minimum, double maximum, bool wholeNumbers, double pixels, double uiScale,
                                       double pitch = 22);

/// For a plot too low for two values at the pitch: the multiples of the coarsest round step (1, 2 or 5 times a power
/// of ten; whole with `wholeNumbers`, else of nine decimals at most) of which the range holds two or more that span
/// 70 % of it, no finer than half the largest power of ten within the range; the finest step of two or more values
/// where none spans that much. None where there is no such step.
[[nodiscard]] eValueScale twoValueScaleOf(double minimum, double maximum, bool wholeNumbers);

/// How a scale's labels are written: in thousands ("k"), millions ("M"), milliards ("G") or billions ("T") from
/// `thousands` 1 on, in thousandths ("m"), millionths ("µ") or milliardths ("n") from -1 down, with `decimals` digits
/// after the point.
struct eLabelForm {
    int thousands = 0;
    int decimals = 0;

    /// The smallest difference that the form shows: 10^(3 x thousands - decimals).
    [[nodiscard]] double resolution() const;

    bool operator==(const eLabelForm&) const = default;
};

/// The most thousands that a label form takes, and the fewest (of thousandths, as a negative number).
inline constexpr int kMostThousands = 4;
inline constexpr int kFewestThousands = -3;

/// The form that shows every value whole, each with the decimals of the scale's step.
[[nodiscard]] eLabelForm fullLabelForm(const eValueScale& scale, int thousands = 0);

/// The forms for an axis area too narrow for all digits, the most exact first and the full one among them. Those in
/// thousandths and finer only for values below one of their own unit: "0.6m" for 0.0006, never "600m" for 0.6.
[[nodiscard]] std::vector<eLabelForm> shorterLabelForms(const eValueScale& scale);

/// The labels of a scale, each with the decimals of its step.
[[nodiscard]] std::vector<wxString> valueLabelsOf(const eValueScale& scale, int thousands = 0);

/// The values rounded to the form; never "-0".
[[nodiscard]] std::vector<wxString> valueLabelsOf(const eValueScale& scale, const eLabelForm& form);

/// The values that a form names, as indexes into the scale's values: those that it shows exactly; where there are
/// none, each that keeps its leading digit and whose label differs from the one below it. Every label then shows its
/// sign and its leading digit.
[[nodiscard]] std::vector<std::size_t> labelledValuesOf(const eValueScale& scale, const eLabelForm& form);
