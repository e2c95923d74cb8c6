#include "UI/Panes/PaneSettings.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"

#include <climits>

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
