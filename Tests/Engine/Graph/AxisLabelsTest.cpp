#include "Engine/Base/Numbers.h"
#include "Engine/Graph/AxisSteps.h"
#include "Engine/Graph/AxisText.h"
#include "Support/Engine/Printers.h"

#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>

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
                 {0, 0.0001, false, 186, 11, 0.0001, 5},
                 {0, 1e-12, false, 186, 1, 0, 9},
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

TEST(AxisSteps, ALowPlotGetsTheCoarsestRoundStepWhoseTwoValuesSpanMostOfTheRange)
{
    // The time slip of two laps, a pressure and a speed, too low for two values at the usual spacing.
    const eValueScale slip = twoValueScaleOf(-0.1523, 0.1031, false);
    EXPECT_THAT(slip.values,
                testing::ElementsAre(testing::DoubleNear(-0.1, 1e-12), 0.0, testing::DoubleNear(0.1, 1e-12)));
    EXPECT_EQ(slip.decimals, 1);
    EXPECT_THAT(twoValueScaleOf(0, 190, true).values, testing::ElementsAre(0.0, 50.0, 100.0, 150.0));
    EXPECT_THAT(twoValueScaleOf(0, 210, true).values, testing::ElementsAre(0.0, 200.0));
    EXPECT_THAT(twoValueScaleOf(3.5, 4.5, false).values, testing::ElementsAre(3.5, 4.0, 4.5));
    EXPECT_EQ(twoValueScaleOf(3.5, 4.5, false).decimals, 1);
    EXPECT_TRUE(twoValueScaleOf(0.2, 0.9, true).values.empty());  // no two whole numbers
    // A sensor's reference voltage in a low graph: the decimals its two values need, where three would give "0.000".
    const eValueScale reference = twoValueScaleOf(0.00012, 0.00031, false);
    EXPECT_THAT(valueLabelsOf(reference), testing::ElementsAre("0.00015", "0.00020", "0.00025", "0.00030"));
    EXPECT_THAT(valueLabelsOf(twoValueScaleOf(-3e-6, 4e-6, false)),
                testing::ElementsAre("-0.000002", "0.000000", "0.000002", "0.000004"));
    EXPECT_TRUE(twoValueScaleOf(1e-12, 3e-12, false).values.empty());  // finer than a nanounit: no scale
    EXPECT_TRUE(twoValueScaleOf(1, 1, false).values.empty());
    EXPECT_TRUE(twoValueScaleOf(-1.7e308, 1.7e308, false).values.empty());

    // Its promises, on ranges of every size and place: round multiples within the range, all of them, and no
    // coarser round step that would do as well.
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> exponents(-8.5, 6);
    std::uniform_real_distribution<double> offsets(-3, 3);
    const auto roundSteps = [](double range) {
        std::vector<double> steps;
        const int largest = static_cast<int>(std::floor(std::log10(range)));
        for (int exponent = largest + 1; exponent >= largest - 1; --exponent) {
            for (const double factor : {5.0, 2.0, 1.0})
                steps.push_back(factor * std::pow(10, exponent));
        }
        return steps;
    };
    for (int round = 0; round < 5000; ++round) {
        const double range = std::pow(10, exponents(random));
        const double minimum = offsets(random) * range;
        const double maximum = minimum + range;
        std::ostringstream written;
        written << std::setprecision(17) << minimum << " .. " << maximum;
        const std::string context = written.str();
        const eValueScale scale = twoValueScaleOf(minimum, maximum, false);
        ASSERT_GE(scale.values.size(), 2U) << context;
        const double step = scale.values[1] - scale.values[0];
        const auto multiples = [&](double each) {
            return std::floor(maximum / each + 1e-6) - std::ceil(minimum / each - 1e-6) + 1;
        };
        const auto spans = [&](double each) {
            return (std::floor(maximum / each + 1e-6) - std::ceil(minimum / each - 1e-6)) * each >=
                   0.7 * range * (1 - 1e-9);
        };
        const std::vector<double> steps = roundSteps(range);
        const auto at = std::ranges::find_if(steps, [&](double each) { return std::abs(each - step) < 1e-9 * each; });
        ASSERT_NE(at, steps.end()) << context << ": a step of " << step;
        EXPECT_EQ(static_cast<double>(scale.values.size()), multiples(step)) << context;
        EXPECT_GE(scale.values.front(), minimum - range * 1e-6) << context;
        EXPECT_LE(scale.values.back(), maximum + range * 1e-6) << context;
        for (auto coarser = steps.begin(); coarser != at; ++coarser)
            EXPECT_FALSE(multiples(*coarser) >= 2 && spans(*coarser)) << context << ": " << *coarser << " would do";
        // No finer than half the largest power of ten within the range.
        EXPECT_GE(step, 0.5 * std::pow(10, std::floor(std::log10(range))) * (1 - 1e-9)) << context;
    }
}

TEST(AxisSteps, ValueLabelsCountInThousandsOnlyWhenAsked)
{
    // Values below one are written in thousandths, millionths or milliardths only where the plain digits do not fit,
    // and each such form keeps the leading digit.
    const eValueScale reference = twoValueScaleOf(-0.00062, -0.00048, false);
    const std::vector<eLabelForm> referenceForms = shorterLabelForms(reference);
    ASSERT_FALSE(referenceForms.empty());
    EXPECT_EQ(referenceForms.front(), fullLabelForm(reference));
    EXPECT_THAT(valueLabelsOf(reference), testing::ElementsAre("-0.0006", "-0.0005"));
    EXPECT_THAT(referenceForms, testing::Contains(eLabelForm{-1, 1}));
    EXPECT_THAT(valueLabelsOf(reference, eLabelForm{-1, 1}), testing::ElementsAre("-0.6m", "-0.5m"));
    EXPECT_THAT(valueLabelsOf(twoValueScaleOf(2e-9, 7e-9, false), eLabelForm{-3, 0}),
                testing::ElementsAre("2n", "4n", "6n"));
    EXPECT_THAT(valueLabelsOf(twoValueScaleOf(1.5e-5, 3.1e-5, false), eLabelForm{-2, 0}),
                testing::ElementsAre(wxString::FromUTF8("15\u00b5"), wxString::FromUTF8("20\u00b5"),
                                     wxString::FromUTF8("25\u00b5"), wxString::FromUTF8("30\u00b5")));
    for (const eLabelForm& form : shorterLabelForms(twoValueScaleOf(0.2, 0.9, false)))
        EXPECT_GE(form.thousands, 0) << "no thousandths for values of a tenth and more";
    EXPECT_THAT(shorterLabelForms(eValueScale{.values = {0}, .decimals = 0, .power = 1}),
                testing::ElementsAre(eLabelForm{0, 0}));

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
