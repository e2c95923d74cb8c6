#include "UI/Theme/ColourRamp.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/Colours.h"

namespace {

using eTints = std::array<eRgb, 7>;

constexpr eTints kPaleTints{{{255, 255, 255},
                             {254, 236, 226},
                             {234, 254, 226},
                             {226, 247, 254},
                             {233, 255, 164},
                             {254, 254, 226},
                             {254, 226, 252}}};
constexpr eTints kDeepTints{{{255, 255, 255},
                             {255, 226, 216},
                             {204, 255, 206},
                             {226, 231, 255},
                             {233, 255, 164},
                             {254, 254, 226},
                             {254, 226, 252}}};

constexpr int kMiddleStep = 127;

eRgb tint(const eTints& tints, int index)
{
    return tints[index >= 0 && index < std::ssize(tints) ? static_cast<std::size_t>(index) : 0];
}

std::uint8_t level(double value)
{
    return truncateToInt<std::uint8_t>(value);
}

eRgb blueGreenRed(int value)
{
    const float position = static_cast<float>(std::clamp(value, -kMiddleStep, kMiddleStep) + 128) / 255;
    const bool lowerHalf = position < 0.5F;
    const float mix = 2 * (lowerHalf ? position : position - 0.5F);
    const std::uint8_t rising = level(mix * 255);
    const std::uint8_t falling = level((1 - mix) * 255);
    return lowerHalf ? eRgb{0, rising, falling} : eRgb{rising, falling, 0};
}

eRgb rampEntry(int variant, int step)
{
    if (variant == eColourRamp::kStandard)
        return step <= kMiddleStep ? eRgb{level(2 * step + 1), 255, 0} : eRgb{255, level(510 - 2 * step), 0};
    if (variant == eColourRamp::kBlueViolet)
        return {level(step), 100, 255};
    return blueGreenRed(step - kMiddleStep);
}

}  // namespace

eColourRamp::eColourRamp(int variant) : m_variant(variant)
{
    for (int step = 0; step < kSteps; ++step)
        m_colours[static_cast<std::size_t>(step)] = rampEntry(variant, step);
}

eRgb eColourRamp::accent() const
{
    return m_variant == kStandard ? eRgb{0, 32, 255} : eRgb{255, 255, 25};
}

eRgb eColourRamp::colour(float value, float mix, float brightness) const
{
    const auto blend = [&](float part) { return level(std::trunc(part * mix + 255 * (1 - mix)) * brightness); };
    const eRgb entry = m_colours[level(value * 255)];
    return {blend(entry.red), blend(entry.green), blend(entry.blue)};
}

std::uint32_t blueGreenRedColour(int value)
{
    if (value == 599)
        return packRgb({32, 255, 254});
    return packRgb(value == 600 ? eRgb{128, 255, 255} : blueGreenRed(value));
}

eRgb violetColour()
{
    return {150, 150, 255};
}

eRgb violetShade(bool deep)
{
    return deep ? eRgb{200, 150, 255} : eRgb{240, 220, 255};
}

eRgb paleTint(int index)
{
    return tint(kPaleTints, index);
}

eRgb deepTint(int index)
{
    return tint(kDeepTints, index);
}
