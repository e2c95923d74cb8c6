#include "Engine/Base/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(std::uint8_t level)
{
    const double value = level / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

eRgb scaled(eRgb colour, double factor)
{
    const auto scale = [factor](std::uint8_t level) { return static_cast<std::uint8_t>(std::floor(level * factor)); };
    return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

eRgb towardsWhite(eRgb colour, double fraction)
{
    const auto mix = [fraction](std::uint8_t level) {
        return static_cast<std::uint8_t>(std::ceil(level + (255 - level) * fraction));
    };
    return {mix(colour.red), mix(colour.green), mix(colour.blue)};
}

}  // namespace

double relativeLuminance(eRgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrastRatio(eRgb first, eRgb second)
{
    const double one = relativeLuminance(first);
    const double other = relativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

namespace {

/// The ends of a shading's amount: where it leaves a colour as it is, and where it goes furthest.
struct eShadeRange {
    double unchanged = 0;
    double utmost = 0;
};

/// The least shading of the colour, by halving the range of amounts, that stands out from the background by the
/// ratio; the colour itself where it already does. The shading must move the colour away from the background.
eRgb shadedToContrast(eRgb colour, eRgb background, double ratio, eShadeRange range, eRgb (*shade)(eRgb, double))
{
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    double notEnough = range.unchanged;
    double enough = range.utmost;
    for (int step = 0; step < 16; ++step) {
        const double middle = (notEnough + enough) / 2;
        (contrastRatio(shade(colour, middle), background) >= ratio ? enough : notEnough) = middle;
    }
    return shade(colour, enough);
}

}  // namespace

eRgb darkenedToContrast(eRgb colour, eRgb background, double ratio)
{
    // Scaling down only ever darkens, so the lightest shade that is enough lies where the search ends.
    return shadedToContrast(colour, background, ratio, {.unchanged = 1, .utmost = 0}, scaled);
}

eRgb lightenedToContrast(eRgb colour, eRgb background, double ratio)
{
    // Mixing in white only ever lightens, so the darkest mix that is enough lies where the search ends.
    return shadedToContrast(colour, background, ratio, {.unchanged = 0, .utmost = 1}, towardsWhite);
}
