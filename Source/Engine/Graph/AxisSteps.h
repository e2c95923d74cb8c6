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

/// The labels of a scale, each with the decimals of its step. From `thousands` 1 on, the values are given in
/// thousands ("k"), millions ("M"), milliards ("G") or billions ("T"), for an axis area too narrow for all digits.
[[nodiscard]] std::vector<wxString> valueLabelsOf(const eValueScale& scale, int thousands = 0);

/// The most thousands that `valueLabelsOf` takes.
inline constexpr int kMostThousands = 4;
