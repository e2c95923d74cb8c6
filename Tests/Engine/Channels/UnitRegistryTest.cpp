#include "Engine/Channels/UnitRegistry.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/LogMap.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

void readSmallRegistry()
{
    const eXmlRoot units = parseXml(asBytes(R"(<units>
        <quantity name="None"/>
        <quantity name="Length">
            <unit name="m"/>
            <unit name="mm" displayName="millimetre" exponent="-3" default="1"/>
            <unit name="span" multiplier="0x10" offset="7" displayOnly="1"/>
            <unit name="broken" multiplier="0"/>
        </quantity>
        <quantity><unit name="minute" xmlName="m"/></quantity>
    </units>)"));
    theUnitRegistry.parseXML(units.get());
}

}  // namespace

TEST(UnitRegistry, LookupsTakeTheLastUnitThatIsNotDisplayOnly)
{
    readSmallRegistry();
    EXPECT_EQ(sandbox().user.warnings, std::vector<std::string>{"Duplicate unit xmlName='m'."});
    EXPECT_EQ(theUnitRegistry.findUnit("m"), (eUnitId{2, 0}));
    EXPECT_EQ(theUnitRegistry.findUnit("M"), kUnitNotFound);
    EXPECT_EQ(theUnitRegistry.findUnit("M", true), (eUnitId{1, 0}));
    EXPECT_EQ(theUnitRegistry.findUnit(""), eUnitId{});
    EXPECT_EQ(theUnitRegistry.findUnit("span"), kUnitNotFound);
    EXPECT_EQ(theUnitRegistry.findUnitNormalised("span"), eUnitId{});

    EXPECT_EQ(theUnitRegistry.unit({2, 0}).name, "minute");
    EXPECT_EQ(theUnitRegistry.unitXmlName({2, 0}), "m");
    EXPECT_EQ(theUnitRegistry.unit({0, 9}).name, "");
    EXPECT_EQ(theUnitRegistry.unit({1, 9}).name, "?");
    EXPECT_EQ(theUnitRegistry.unit({kEnumerationQuantity, 0}).name, "?");
    EXPECT_EQ(theUnitRegistry.quantities()[1].defaultUnit, 1);
    EXPECT_EQ(theUnitRegistry.unitChoices(1, false).back().index, 3);
    EXPECT_EQ(theUnitRegistry.unitChoices(1, false).size() + 1, theUnitRegistry.unitChoices(1, true).size());
}

TEST(UnitRegistry, ConversionStaysWithinAQuantity)
{
    readSmallRegistry();
    EXPECT_EQ(theUnitRegistry.convert(100, {1, 0}, {1, 1}), 100000);
    EXPECT_EQ(theUnitRegistry.convert(2, {1, 2}, {1, 0}), 2 * 16 + 7);
    EXPECT_EQ(theUnitRegistry.convert(2, {1, 0}, {1, 3}), 2) << "a multiplier of 0 counts as 1";

    double factor = 5;
    double offset = 5;
    EXPECT_FALSE(theUnitRegistry.conversionFactors(factor, offset, {1, 1}, {2, 0}));
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(offset, 0);
}

TEST(UnitRegistry, TheShippedUnitsConvertTruly)
{
    theLogMap.loadProjectDef();
    const struct {
        double value;
        const char* from;
        double expected;
        const char* to;
    } cases[] = {
        {90, "min", 1.5, "h"},          {100, "mph", 160.9344, "km/h"},
        {1, "mi", 1609.344, "m"},       {1, "ft", 12, "in"},
        {180, "°", 3.1415927, "rad"},   {100, "°C", 212, "°F"},
        {212, "°F", 100, "°C"},         {300, "K", 26.85, "°C"},
        {1, "bar", 14.503774, "psi"},   {9.80665, "m/s^2", 1, "g"},
        {60, "rpm", 360, "°/s"},        {100, "kW", 134.10221, "hp"},
        {100, "Nm", 73.756215, "lbft"}, {1, "lb", 453.59237, "gram"},
        {1, "gal", 3.7854118, "l"},     {1, "cm^3", 1000, "mm³"},
        {1, "lambda", 14.7, "AFR"},     {2500, "B", 2.5, "kB"},
    };
    eLogChannel channel;
    for (const auto& each : cases) {
        channel.setUnitByText(fromUtf8(each.from));
        EXPECT_NEAR(channel.convertToUnit(each.value, fromUtf8(each.to)), each.expected, each.expected * 1e-6)
            << each.from << " to " << each.to;
    }

    channel.setUnitByText("km/h");
    EXPECT_EQ(channel.convertToUnit(36, "m/s"), 10);
    EXPECT_EQ(channel.convertToUnit(36, "bar"), 36);
}

TEST(UnitRegistry, EveryUnitTextThatTheProgramMeetsIsShipped)
{
    theLogMap.loadProjectDef();
    const wxString celsius = fromUtf8("°C");

    // The registry's own channels, the camera and distance channels, the spellings that devices send, and the
    // imperial units that users ask for.
    std::vector<wxString> texts{celsius, fromUtf8("°"), fromUtf8("°F")};
    for (const char* text : {"s",   "B", "kB",  "km/h", "m/s", "m/s^2", "mm^3", "cm^3", "lambda", "%",
                             "rpm", "V", "bar", "kPa",  "ms",  "G",     "Nm",   "kW",   "mph",    "psi"})
        texts.emplace_back(text);

    // The fixed-record descriptions write degrees Celsius as "C".
    const std::function<void(const wxXmlNode*)> collect = [&](const wxXmlNode* node) {
        for (const wxXmlNode* child : xmlChildren(node)) {
            if (const wxString unit = child->GetAttribute("unit"); !unit.empty())
                texts.push_back(unit == "C" ? celsius : unit);
            collect(child);
        }
    };
    for (const char* file : {"Xml/ZOR/log.xml", "Xml/ZOR_NOVA/log.xml", "Xml/ZOR_NOVA_V3/log.xml"}) {
        const eXmlRoot description = loadXmlFile(dataPath(file));
        ASSERT_TRUE(description) << file;
        collect(description.get());
    }
    for (const wxString& text : texts) {
        const eUnitId id = theUnitRegistry.findUnitNormalised(text);
        EXPECT_NE(id, eUnitId{}) << text.utf8_string();
        EXPECT_FALSE(theUnitRegistry.unit(id).name.empty()) << text.utf8_string();
    }
}
