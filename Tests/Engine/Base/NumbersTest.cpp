#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Vector3.h"

#include <climits>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

TEST(Numbers, RealsAreWrittenShortAndWithAPointUnderEveryLocale)
{
    setDecimalSeparator(',');
    const std::pair<double, const char*> cases[] = {{0, "0"},
                                                    {-2.5, "-2.5"},
                                                    {1.005, "1.005"},
                                                    {1.0 / 3, "0.333333333"},
                                                    {1e-10, "0"},
                                                    {0.000123, "0.000123"},
                                                    {1e20, "100000000000000000000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(doubleToString(value), text);
    EXPECT_EQ(exactDoubleToString(1234567.891), "1234567.891");
    EXPECT_EQ(formatImpliedDecimals(-1205, 2), "-12,05");
    EXPECT_EQ(formatFixed(-1.7e308, 99).length(), 341u);
}

TEST(Numbers, ShownValuesRoundHalvesAwayFromZeroAndHaveNoNegativeZero)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1.045, 2, "1.05"},     {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},   {1.044999, 2, "1.04"},
        {9.995, 2, "10.00"},    {-9.5, 0, "-10"},
        {999.5, 0, "1000"},     {-0.004, 2, "0.00"},
        {-0.0, 1, "0.0"},       {-0.4, 0, "0"},
        {2.5, 3, "2.500"},      {1.0 / 3, 7, "0.3333333"},
        {3e9, 0, "3000000000"}, {1e20, 0, "100000000000000000000"},
        {5e-324, 2, "0.00"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(formatRounded(value, decimals, '.'), text) << value;
    EXPECT_EQ(formatRounded(-2.25, 1, ','), "-2,3");
}

TEST(Numbers, KeptDecimalsShowEveryDigitThatTheValueHas)
{
    const struct {
        double value;
        int least;
        char separator;
        const char* text;
    } cases[] = {
        {0.125, 2, '.', "0.125"},     {-0.004, 2, '.', "-0.004"},
        {-0.0, 2, '.', "0.00"},       {2, 3, '.', "2.000"},
        {0.00015, 3, '.', "0.00015"}, {1.0 / 3, 3, '.', "0.333333333"},
        {1.5e-10, 3, '.', "1.5e-10"}, {5.67e-8, 3, ',', "5,67e-08"},
        {-2.5, 2, ',', "-2,50"},      {1e20, 0, '.', "100000000000000000000"},
    };
    for (const auto& [value, least, separator, text] : cases)
        EXPECT_EQ(formatKeepingDecimals(value, least, separator), text) << value;

    // Over generated values: the text reads back to the value, to a millionth of it, with the decimals asked for.
    std::mt19937 random(20261231);
    setDecimalSeparator(',');
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_int_distribution(-14, 12)(random));
        const double value = std::uniform_real_distribution(-1.0, 1.0)(random) * magnitude;
        const int least = std::uniform_int_distribution(0, 4)(random);
        const char separator = i % 2 == 0 ? '.' : ',';
        const wxString text = formatKeepingDecimals(value, least, separator);
        double read = 0;
        ASSERT_TRUE(parseDouble(text, read)) << text;
        ASSERT_LE(std::abs(read - value), std::max(1e-9, 1e-6 * std::abs(value))) << value << " " << text;
        if (!text.Contains("e"))
            ASSERT_GE(static_cast<int>(text.AfterFirst(separator).length()), least) << text;
        ASSERT_EQ(text.StartsWith("-"), read < 0) << text;
    }
}

TEST(Numbers, ACommaIsReadOnlyWhereItIsTheUsersSeparator)
{
    EXPECT_EQ(stringToDouble(" +1.5e1", 7), 15);
    for (const char* bad : {"", "1,5", "1.5 ", "1e999", "1e-400", "+-1", "1.2.3", "-"})
        EXPECT_EQ(stringToDouble(bad, 7), 7) << bad;
    EXPECT_EQ(stringToFiniteDouble("1,5", 7), 1.5);
    EXPECT_EQ(stringToFiniteDouble("nan", 7), 7);

    setDecimalSeparator(',');
    EXPECT_EQ(stringToDouble("1,5", 7), 1.5);
    EXPECT_EQ(stringToDouble("1.5", 7), 1.5);
}

TEST(Numbers, IntegersHaveThirtyTwoBits)
{
    const std::pair<const char*, int> cases[] = {{"0x7FFFFFFF", INT_MAX},
                                                 {"0xFFFFFFFF", 7},
                                                 {"2147483648", 7},
                                                 {"-12", -12},
                                                 {"12 ", 7},
                                                 {"0x", 7},
                                                 {"0X1f", 31},
                                                 {"010", 10}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(stringToInt(text, 7), value) << text;
    EXPECT_EQ(parseIntegerText("99999999999"), INT_MAX);
    EXPECT_EQ(parseIntegerText("0x1Fz"), 31);
    for (const char* text : {"", "0x1F", "12"})
        EXPECT_TRUE(isIntegerText(text)) << text;
    for (const char* text : {"0x", "12a", "-1", "0x1G"})
        EXPECT_FALSE(isIntegerText(text)) << text;
}

TEST(Numbers, ColoursAndBooleans)
{
    EXPECT_EQ(parseColourText("#FF8000", 1, false), 0xFF8000FF);
    EXPECT_EQ(parseColourText("FF800080", 1, false), 0xFF800080);
    EXPECT_EQ(parseColourText("FF800080", 1, true), 0xFF8000FF);
    for (const char* bad : {"", "GG0000", "FF8000801"})
        EXPECT_EQ(parseColourText(bad, 1, false), 1u) << bad;
    EXPECT_FALSE(stringToBool("true", false));
    EXPECT_FALSE(stringToBool("0", true));
}

TEST(Saturate, NoRealOverflowsAnInteger)
{
    EXPECT_EQ(truncateToInt(1e300), INT_MAX);
    EXPECT_EQ(truncateToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(truncateToInt<std::int64_t>(1e19), INT64_MAX);
    EXPECT_EQ(roundToInt(NAN), 0);
    for (const double value : {0.49999999999999994, 0.5, -0.5, 1.5, 2.5, -2.4999, 2147483646.5})
        EXPECT_EQ(roundToInt(value), std::lround(value)) << value;
}

TEST(Vector3, NormalisingIsSafeForShortVectors)
{
    EXPECT_DOUBLE_EQ((eVector3{3, 4, 0}.normalized().y), 0.8);
    EXPECT_DOUBLE_EQ((eVector3{0.0005, 0, 0}.normalized().x), 0.5);
    EXPECT_EQ(eVector3().normalized(), eVector3());
    EXPECT_EQ(eVector3::cross({1, 2, 3}, {4, 5, 6}), (eVector3{-3, 6, -3}));
}
