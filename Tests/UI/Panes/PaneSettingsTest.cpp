#include "UI/Panes/PaneSettings.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"

#include <climits>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {

ePaneSettings holding(const wxString& text)
{
    ePaneSettings settings;
    settings.setString("key", text);
    return settings;
}

TEST(PaneSettings, IntegersReadAsFarAsTheDigitsGo)
{
    const std::pair<const char*, int> cases[] = {
        {"12abc", 12}, {" -7", -7}, {"abc", 0}, {"", 99}, {"0x10", 0}, {"99999999999999999999", INT_MAX},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(holding(text).getInt("key", 99), value) << text;
    EXPECT_FALSE(holding("true").getBool("key", true));
    EXPECT_EQ(holding("").getString("key", "fallback"), "fallback");
}

TEST(PaneSettings, RealsAreStoredWithAPointAndWildValuesAreTamed)
{
    setDecimalSeparator(',');
    ePaneSettings settings;
    settings.setDouble("key", 2.5, 3);
    EXPECT_EQ(settings.getString("key"), "2.500");
    EXPECT_EQ(settings.getDouble("key", 0), 2.5);

    enum class eMode { First, Second, Third };
    EXPECT_EQ(holding("nan").getDouble("key", 4), 4);
    EXPECT_EQ(holding("1e300").getDouble("key", 4, 0, 10), 10);
    EXPECT_EQ(holding("-3").getInt("key", 4, 1, 10), 1);
    EXPECT_EQ(holding("2").getEnum("key", eMode::Second, eMode::Third), eMode::Third);
    EXPECT_EQ(holding("3").getEnum("key", eMode::Second, eMode::Third), eMode::Second);
}

/// What the user typed comes back whole, and a value that the decimals hold keeps the text that layouts have always
/// had.
TEST(PaneSettings, TypedRealsComeBackAsTheyWereTyped)
{
    const struct {
        double value;
        const char* asDouble;
        const char* asFloat;
    } cases[] = {
        {2.5, "2.50", "2.50"},        {0.025, "0.025", "0.025"},
        {-0.004, "-0.004", "-0.004"}, {0.13, "0.13", "0.13"},
        {1e-7, "1e-07", "1e-07"},     {123456.789, "123456.789", "123456.79"},
        {-0.0, "-0.00", "-0.00"},     {1.0 / 3, "0.3333333333333333", "0.33333334"},
    };
    for (const auto& [value, asDouble, asFloat] : cases) {
        ePaneSettings settings;
        settings.setTypedDouble("double", value, 2);
        settings.setTypedFloat("float", static_cast<float>(value), 2);
        EXPECT_EQ(settings.getString("double"), asDouble) << value;
        EXPECT_EQ(settings.getString("float"), asFloat) << value;
    }

    std::mt19937 random(20261231);
    setDecimalSeparator(',');
    for (int i = 0; i < 5000; ++i) {
        const double typed = std::uniform_int_distribution(-10'000'000, 10'000'000)(random) /
                             std::pow(10.0, std::uniform_int_distribution(0, 9)(random));
        ePaneSettings settings;
        settings.setTypedDouble("double", typed, 2);
        settings.setTypedFloat("float", static_cast<float>(typed), 2);
        ASSERT_EQ(settings.getDouble("double", 0), typed) << settings.getString("double");
        ASSERT_EQ(settings.getFloat("float", 0), static_cast<float>(typed)) << settings.getString("float");
    }
}

TEST(PaneSettings, TravelAsAttributesInKeyOrder)
{
    ePaneSettings settings;
    settings.setBool("b", true);
    settings.setChannel("a", holding("notLoaded").getChannel("key"));
    const eXmlRoot element = makeXmlRoot("window");
    settings.writeXmlAttributes(*element);
    setXmlAttribute(*element, "type", "Histogram");

    EXPECT_EQ(element->GetAttributes()->GetName(), "s.a");
    EXPECT_EQ(element->GetAttributes()->GetValue(), "notLoaded");
    EXPECT_EQ(ePaneSettings::fromXmlAttributes(*element), settings);
}

}  // namespace
