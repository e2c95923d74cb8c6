#include "Engine/Analysis/ColourScales.h"

namespace {

constexpr double kDark = 30;
constexpr double kFull = 255;
constexpr double kBandWidth = 1.0 / kColourBandCount;

double limited(double x)
{
    return std::isnan(x) ? 0.5 : std::clamp(x, 0.0, 1.0);
}

eRgb truncated(double red, double green, double blue)
{
    return {truncateToInt<std::uint8_t>(red), truncateToInt<std::uint8_t>(green), truncateToInt<std::uint8_t>(blue)};
}

}  // namespace

eRgb greenScaleColour(double x)
{
    const double strength = 1 - limited(x);
    return truncated(kDark, 118 * strength + kDark, 43 * strength + kDark);
}

eRgb redScaleColour(double x)
{
    return truncated(100 * (1 - limited(x)) + kDark, kDark, kDark);
}

eRgb gradientColour(double x, eGradient gradient, eRgb plain)
{
    switch (gradient) {
    case eGradient::GreenToDark: return greenScaleColour(x);
    case eGradient::DarkToGreen: return greenScaleColour(1 - x);
    case eGradient::RedToDark: return redScaleColour(x);
    case eGradient::DarkToRed: return redScaleColour(1 - x);
    case eGradient::None: break;
    }
    return plain;
}

eRgb heatColour(double x)
{
    x = limited(x);
    const double blue = x < 0.5 ? (0.2 - (x - 0.5) * 7 * x) * kFull : (x - 0.5) * 10;
    return truncated((0.8 * std::sqrt(x) + 0.2) * kFull, (0.8 * x * x + 0.2) * kFull, blue);
}

eRgb heatColourInverted(double x)
{
    return heatColour(1 - x);
}

eRgb blueWhiteRedColour(double x)
{
    x = limited(x);
    const double white = 2 * std::min(x, 1 - x) * kFull;
    return x <= 0.5 ? truncated(white, white, kFull) : truncated(kFull, white, white);
}

eRgb behaviourColour(double x, eColourBehaviour behaviour, eRgb fallback)
{
    switch (behaviour) {
    case eColourBehaviour::None: return heatColour(x);
    case eColourBehaviour::Inverse: return heatColourInverted(x);
    case eColourBehaviour::Symmetrical: return blueWhiteRedColour(x);
    }
    return fallback;
}

eRgb bandedBehaviourColour(double x, eColourBehaviour behaviour, eRgb fallback)
{
    const int band = std::min(truncateToInt(limited(x) / kBandWidth), kColourBandCount - 1);
    return behaviourColour(band * kBandWidth + kBandWidth / 2, behaviour, fallback);
}
