// The scales that turn a fraction into a colour. Each limits the fraction to 0..1, and takes NaN as 0.5.
#pragma once

#include "Engine/Base/Rgb.h"
#include "Engine/Channels/LogChannel.h"

/// The conditional formatting of a table. The values are stored in layouts.
enum class eGradient { None = 0, GreenToDark = 1, DarkToGreen = 2, RedToDark = 3, DarkToRed = 4 };

inline constexpr int kGradientCount = 5;
inline constexpr int kColourBandCount = 9;

/// From the full colour at 0 to nearly black at 1.
[[nodiscard]] eRgb greenScaleColour(double x);
[[nodiscard]] eRgb redScaleColour(double x);

/// `plain` without a gradient.
[[nodiscard]] eRgb gradientColour(double x, eGradient gradient, eRgb plain);

/// From dark grey through purple and orange to yellow.
[[nodiscard]] eRgb heatColour(double x);
[[nodiscard]] eRgb heatColourInverted(double x);
[[nodiscard]] eRgb blueWhiteRedColour(double x);

/// On the scale that a channel asks for; `fallback` for an unknown behaviour.
[[nodiscard]] eRgb behaviourColour(double x, eColourBehaviour behaviour, eRgb fallback);

/// The colour at the centre of the band that holds `x`.
[[nodiscard]] eRgb bandedBehaviourColour(double x, eColourBehaviour behaviour, eRgb fallback);
