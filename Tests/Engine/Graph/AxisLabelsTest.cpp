#include "Engine/Base/Numbers.h"
#include "Engine/Graph/AxisSteps.h"
#include "Engine/Graph/AxisText.h"
#include "Support/Engine/Printers.h"

#include <cmath>
#include <random>

#include <gmock/gmock.h>

TEST(AxisText, WritesTimesAndDistances)
{
    EXPECT_EQ(formatTimeMs(0, false), "0:00");
    EXPECT_EQ(formatTimeMs(61500, false), "1:01.500");
    EXPECT_EQ(formatTimeMs(3723000, false), "1:02:03");
    EXPECT_EQ(formatTimeMs(-2010, false), "-0:02.010");
    EXPECT_EQ(formatTimeMs(2000, true), "0:02.000");

    EXPECT_EQ(formatDistanceMm(1500, false), "  1.500");
    EXPECT_EQ(formatDistanceMm(1200000, false), "1200");
    setDecimalSeparator(',');
    EXPECT_EQ(formatDistanceMm(5000, true), "  5,000");
}

TEST(AxisSteps, RulerStepFollowsTheZoomAndIsNeverZero)
{
    EXPECT_EQ(rulerStep(16, false), 5);
    EXPECT_EQ(rulerStep(0.5, false), 250);
    EXPECT_EQ(rulerStep(1.0 / 512, false), 60000);
    EXPECT_EQ(rulerStep(0.01, true), 10000);
    EXPECT_EQ(rulerStep(0.01 / 64, true), 500000);
    EXPECT_EQ(rulerStep(1000, false), 1);
}

TEST(AxisSteps, ValueScaleTakesRoundStepsThatFit)
{
    const struct {
        double minimum, maximum;
        bool whole;
        double pixels;
        std::size_t count;
        double last;
        int decimals;
    } cases[] = {{0, 100, false, 286, 21, 100, 0},
                 {0, 1, false, 186, 11, 1, 1},
                 {0, 1, false, 86, 3, 1, 1},
                 {0, 1, true, 186, 2, 1, 0},
                 {0, 0.0001, false, 186, 1, 0, 3},
                 {-7, 13, true, 200, 10, 12, 0},
                 {1e12, 1e12 + 2, true, 100, 3, 1e12 + 2, 0}};
    for (const auto& expected : cases) {
        const eValueScale scale = valueScaleOf(expected.minimum, expected.maximum, expected.whole, expected.pixels, 1);
        ASSERT_EQ(scale.values.size(), expected.count) << expected.maximum;
        EXPECT_DOUBLE_EQ(scale.values.back(), expected.last);
        EXPECT_EQ(scale.decimals, expected.decimals);
    }
    EXPECT_TRUE(valueScaleOf(1e300, 1e300 + 1, false, 100, 1).values.empty());
    EXPECT_TRUE(valueScaleOf(-1.7e308, 1.7e308, false, 100, 1).values.empty());
}

TEST(AxisSteps, ALowPlotGetsTheCoarsestRoundStepThatNamesTwoValues)
{
    // The time slip of two laps, a speed and a pressure, too low for two values at the usual spacing.
    const eValueScale slip = twoValueScaleOf(-0.1523, 0.1031, false);
    EXPECT_THAT(slip.values,
                testing::ElementsAre(testing::DoubleNear(-0.1, 1e-12), 0.0, testing::DoubleNear(0.1, 1e-12)));
    EXPECT_EQ(slip.decimals, 1);
    EXPECT_THAT(twoValueScaleOf(0, 190, true).values, testing::ElementsAre(0.0, 100.0));
    EXPECT_THAT(twoValueScaleOf(3.5, 4.5, false).values, testing::ElementsAre(3.5, 4.0, 4.5));
    EXPECT_EQ(twoValueScaleOf(3.5, 4.5, false).decimals, 1);
    EXPECT_TRUE(twoValueScaleOf(0.2, 0.9, true).values.empty());           // no two whole numbers
    EXPECT_TRUE(twoValueScaleOf(0.00012, 0.00031, false).values.empty());  // nor two of three decimals
    EXPECT_TRUE(twoValueScaleOf(1, 1, false).values.empty());
    EXPECT_TRUE(twoValueScaleOf(-1.7e308, 1.7e308, false).values.empty());

    // Against a model of its own: every round step from coarse to fine, the first that has two multiples in range.
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> exponents(-2.5, 6);
    std::uniform_real_distribution<double> offsets(-3, 3);
    for (int round = 0; round < 5000; ++round) {
        const double range = std::pow(10, exponents(random));
        const double minimum = offsets(random) * range;
        const double maximum = minimum + range;
        const eValueScale scale = twoValueScaleOf(minimum, maximum, false);
        const auto multiples = [&](double step) {
            return std::floor(maximum / step + 1e-6) - std::ceil(minimum / step - 1e-6) + 1;
        };
        double expected = 0;
        for (int exponent = static_cast<int>(std::floor(std::log10(range))) + 1; expected == 0; --exponent) {
            for (const double factor : {5.0, 2.0, 1.0}) {
                if (expected == 0 && multiples(factor * std::pow(10, exponent)) >= 2)
                    expected = factor * std::pow(10, exponent);
            }
        }
        const std::string context = std::to_string(minimum) + " .. " + std::to_string(maximum);
        ASSERT_GE(scale.values.size(), 2U) << context;
        EXPECT_NEAR(scale.values[1] - scale.values[0], expected, expected * 1e-9) << context;
        EXPECT_EQ(static_cast<double>(scale.values.size()), multiples(expected)) << context;
        EXPECT_GE(scale.values.front(), minimum - range * 1e-6) << context;
        EXPECT_LE(scale.values.back(), maximum + range * 1e-6) << context;
    }
}

TEST(AxisSteps, ValueLabelsCountInThousandsOnlyWhenAsked)
{
    const eValueScale large{.values = {1.95e9, 2e9}, .decimals = 0, .power = 1e7};
    EXPECT_THAT(valueLabelsOf(large), testing::ElementsAre("1950000000", "2000000000"));
    EXPECT_THAT(valueLabelsOf(large, 2), testing::ElementsAre("1950M", "2000M"));
    EXPECT_THAT(valueLabelsOf(large, 3), testing::ElementsAre("1.95G", "2.00G"));

    const eValueScale fine{.values = {-1500.5, 0}, .decimals = 1, .power = 0.1};
    EXPECT_THAT(valueLabelsOf(fine), testing::ElementsAre("-1500.5", "0.0"));
    EXPECT_THAT(valueLabelsOf(fine, 1), testing::ElementsAre("-1.5005k", "0.0000k"));
}

TEST(AxisSteps, ShorterLabelFormsKeepTheSignAndTheLeadingDigit)
{
    const eValueScale latitude{.values = {-40.004, -40.002, -40, -39.998}, .decimals = 3, .power = 0.001};
    const std::vector<eLabelForm> forms = shorterLabelForms(latitude);
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms.front(), fullLabelForm(latitude));
    EXPECT_THAT(valueLabelsOf(latitude, eLabelForm{0, 2}),
                testing::ElementsAre("-40.00", "-40.00", "-40.00", "-40.00"));
    // Of lines closer than the form can tell apart, it names those that it shows exactly.
    EXPECT_THAT(labelledValuesOf(latitude, {0, 2}), testing::ElementsAre(2));
    for (const wxString& label : valueLabelsOf(latitude, forms.back()))
        EXPECT_TRUE(label.StartsWith("-4")) << label;

    // Lines a thousandth apart, none of them a hundredth: labels a hundredth apart would misread the scale.
    const eValueScale between{.values = {-40.005, -40.004, -40.003, -40.002}, .decimals = 3, .power = 0.001};
    EXPECT_THAT(labelledValuesOf(between, {0, 2}), testing::ElementsAre(0));

    // Without an exact one, each distinct label once, and never a value too small for the form.
    const eValueScale offGrid{.values = {-0.5, 2.5, 7.5}, .decimals = 1, .power = 0.1};
    EXPECT_THAT(labelledValuesOf(offGrid, {0, 0}), testing::ElementsAre(1, 2));
    EXPECT_THAT(valueLabelsOf(offGrid, eLabelForm{0, 0}), testing::ElementsAre("-1", "3", "8"));

    // A large value is no multiple of a unit for being large.
    const eValueScale large{.values = {1234567.1, 1234567.2, 1234568}, .decimals = 1, .power = 0.1};
    EXPECT_THAT(labelledValuesOf(large, {0, 0}), testing::ElementsAre(2));

    const eValueScale millions{.values = {-1.45e6, -1.4e6, 0}, .decimals = 0, .power = 1e4};
    EXPECT_THAT(valueLabelsOf(millions, eLabelForm{2, 1}), testing::ElementsAre("-1.5M", "-1.4M", "0.0M"));
    EXPECT_THAT(labelledValuesOf(millions, {2, 1}), testing::ElementsAre(1, 2));
    for (const eLabelForm& form : shorterLabelForms(millions))
        EXPECT_LE(form.resolution(), 1e6) << form.thousands << " " << form.decimals;
}
