// Colours for a value from low to high, in the three variants that the options offer, and background tints.
#pragma once

#include "Engine/Base/Rgb.h"

#include <array>

class eColourRamp {
public:
    static constexpr int kStandard = 0;
    static constexpr int kBlueViolet = 1;
    static constexpr int kBlueGreenRed = 2;  ///< and any other number
    static constexpr int kSteps = 256;

    explicit eColourRamp(int variant = kStandard);

    [[nodiscard]] int variant() const { return m_variant; }
    [[nodiscard]] const std::array<eRgb, kSteps>& colours() const { return m_colours; }
    [[nodiscard]] eRgb accent() const;

    /// `value` runs from 0 to 1. `mix` 1 gives the ramp's colour and 0 white; `brightness` scales the result.
    [[nodiscard]] eRgb colour(float value, float mix, float brightness) const;

private:
    int m_variant;
    std::array<eRgb, kSteps> m_colours;
};

/// Blue for -127 through green to red for 127, as 0x00BBGGRR. 599 and 600 have fixed colours of their own.
[[nodiscard]] std::uint32_t blueGreenRedColour(int value);

[[nodiscard]] eRgb violetColour();
[[nodiscard]] eRgb violetShade(bool deep);

/// Entry 0 to 6; white for any other.
[[nodiscard]] eRgb paleTint(int index);
[[nodiscard]] eRgb deepTint(int index);
