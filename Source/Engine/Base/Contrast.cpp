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

eRgb darkenedToContrast(eRgb colour, eRgb background, double ratio)
{
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    // Scaling down only ever darkens, so the lightest shade that is enough lies where the search ends.
    double enough = 0;
    double tooLight = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (enough + tooLight) / 2;
        (contrastRatio(scaled(colour, middle), background) >= ratio ? enough : tooLight) = middle;
    }
    return scaled(colour, enough);
}

eRgb lightenedToContrast(eRgb colour, eRgb background, double ratio)
{
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    // Mixing in white only ever lightens, so the darkest mix that is enough lies where the search ends.
    double tooDark = 0;
    double enough = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (tooDark + enough) / 2;
        (contrastRatio(towardsWhite(colour, middle), background) >= ratio ? enough : tooDark) = middle;
    }
    return towardsWhite(colour, enough);
}
