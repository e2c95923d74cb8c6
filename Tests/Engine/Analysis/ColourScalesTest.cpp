#include "Engine/Analysis/ColourScales.h"

#include <gtest/gtest.h>

namespace {

constexpr eRgb kGrey{160, 160, 160};
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

TEST(ColourScales, GradientsRunBetweenTheirColourAndDark)
{
    EXPECT_EQ(gradientColour(-0.5, eGradient::GreenToDark, kGrey), (eRgb{30, 148, 73}));
    EXPECT_EQ(gradientColour(0.25, eGradient::DarkToGreen, kGrey), (eRgb{30, 59, 40}));
    EXPECT_EQ(gradientColour(1.7, eGradient::RedToDark, kGrey), (eRgb{30, 30, 30}));
    EXPECT_EQ(gradientColour(1, eGradient::DarkToRed, kGrey), (eRgb{130, 30, 30}));
    EXPECT_EQ(gradientColour(0.3, eGradient::None, kGrey), kGrey);
}

TEST(ColourScales, EachOfTheNineBandsHasOneColour)
{
    const std::array<eRgb, kColourBandCount> heat{{{99, 51, 95},
                                                   {134, 56, 150},
                                                   {158, 66, 161},
                                                   {178, 81, 128},
                                                   {195, 102, 0},
                                                   {210, 127, 1},
                                                   {224, 157, 2},
                                                   {237, 192, 3},
                                                   {249, 232, 4}}};
    const std::array<std::uint8_t, kColourBandCount> white{28, 85, 141, 198, 255, 198, 141, 85, 28};
    for (int band = 0; band < kColourBandCount; ++band) {
        SCOPED_TRACE(band);
        const std::uint8_t w = white[band];
        for (const double x : {(band + 0.01) / kColourBandCount, (band + 0.99) / kColourBandCount}) {
            EXPECT_EQ(bandedBehaviourColour(x, eColourBehaviour::None, kGrey), heat[band]);
            EXPECT_EQ(bandedBehaviourColour(x, eColourBehaviour::Inverse, kGrey), heat[8 - band]);
            EXPECT_EQ(bandedBehaviourColour(x, eColourBehaviour::Symmetrical, kGrey),
                      band < 4 ? (eRgb{w, w, 255}) : (eRgb{255, w, w}));
        }
    }
}

TEST(ColourScales, FractionsOutsideTheScaleTakeItsEnds)
{
    EXPECT_EQ(heatColour(-3), (eRgb{51, 51, 51}));
    EXPECT_EQ(heatColour(2), (eRgb{255, 255, 5}));
    EXPECT_EQ(blueWhiteRedColour(-1), (eRgb{0, 0, 255}));
    EXPECT_EQ(blueWhiteRedColour(kNotANumber), (eRgb{255, 255, 255}));
    EXPECT_EQ(bandedBehaviourColour(1, eColourBehaviour::None, kGrey), (eRgb{249, 232, 4}));
}

}  // namespace
