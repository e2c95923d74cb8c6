// How well one colour stands out against another, by the relative luminance of sRGB colours.
#pragma once

#include "Engine/Base/Rgb.h"

/// 0 for black to 1 for white.
[[nodiscard]] double relativeLuminance(eRgb colour);

/// From 1 (the same luminance) to 21 (black on white), whichever of the two is the lighter.
[[nodiscard]] double contrastRatio(eRgb first, eRgb second);

/// The colour itself when it has at least `ratio` against the lighter `background`, else the lightest darker shade
/// of it (the same hue, each channel scaled down alike) that has.
[[nodiscard]] eRgb darkenedToContrast(eRgb colour, eRgb background, double ratio);

/// The colour itself when it has at least `ratio` against the darker `background`, else the darkest mix of it with
/// white that has.
[[nodiscard]] eRgb lightenedToContrast(eRgb colour, eRgb background, double ratio);
