#include "Engine/Formats/ZorDescription.h"

#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/LogMap.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

using eInts = std::vector<int>;

/// Each text holds the attributes of one symbol.
eZorDescription describe(const std::vector<std::string>& symbols, eZorModel model = eZorModel::Nova)
{
    std::string xml = "<any><frameData><variables><symbol storage='word'/></variables></frameData>"
                      "<frameData><variables><paramlist/>";
    for (const std::string& attributes : symbols)
        xml += "<symbol " + attributes + "/>";
    return readZorDescription(*parseXml(asBytes(xml + "</variables></frameData></any>")), model).value();
}

eInts fieldOf(const eZorDescription& description, int eZorFrameChannel::*field)
{
    eInts values;
    for (const eZorVariable& variable : description)
        values.push_back(variable.place.*field);
    return values;
}

TEST(ZorDescription, PacksVariablesAndBitFieldsWithoutAlignment)
{
    const std::vector<std::string> symbols = {
        "storage='ubyte:1'", "storage='ubyte:1'", "storage='sbyte:6'", "storage='word'",  "storage='ubyte:3'",
        "storage='word:3'",  "storage='word:13'", "storage='word:1'",  "storage='ubyte'", "storage='ubyte:x'"};
    for (const eZorModel model : {eZorModel::Lite, eZorModel::NovaV3}) {
        const eZorDescription description = describe(symbols, model);
        EXPECT_EQ(fieldOf(description, &eZorFrameChannel::offset), (eInts{0, 0, 0, 1, 3, 4, 4, 6, 8, 9}));
        EXPECT_EQ(fieldOf(description, &eZorFrameChannel::bitShift), (eInts{0, 1, 2, 0, 0, 0, 3, 0, 0, 0}));
        EXPECT_EQ(description[3].place.bitWidth, model == eZorModel::Lite ? 16 : 0);
    }

    const eZorDescription fast = describe(
        {"storage='word' logFreqMult='4'", "storage='ubyte' logFreqMult='10'", "storage='ubyte'"}, eZorModel::NovaV3);
    EXPECT_EQ(fieldOf(fast, &eZorFrameChannel::offset), (eInts{0, 8, 18}));
    EXPECT_TRUE(sandbox().user.warnings.empty());
}

TEST(ZorDescription, ReadsScalingAndGaugesWithTheirFallbacks)
{
    theLogMap.loadProjectDef();
    const std::vector<std::string> symbols = {
        "name='clt' userName='Coolant' storage='sword' unit='C' divider='10' offset='-400' gaugeMin='-40'"
        " gaugeMax='140' tick='20' gaugeDiv='5' precision='2'",
        "name='rpm' storage='ubyte' divider='-50' gaugeMax='high'", "storage='float' divider='0' offset='8'"};
    const eZorDescription description = describe(symbols, eZorModel::NovaV3);

    const eLogChannel& coolant = description[0].channel;
    EXPECT_EQ(coolant.displayName, "Coolant");
    EXPECT_EQ(coolant.formatRaw(1305), "90.50");
    EXPECT_NE(coolant.quantity(), 0);
    EXPECT_EQ(coolant.convertToUnit(100, fromUtf8("°C")), 100);
    EXPECT_EQ(std::tuple(coolant.gaugeMin, coolant.definedMax, coolant.gaugeTick, coolant.gaugeDiv),
              std::tuple(-40.0, 140.0, 20.0F, 5));
    EXPECT_EQ(describe({symbols[0]}, eZorModel::Nova)[0].channel.offset(), -400);

    const eLogChannel& rpm = description[1].channel;
    EXPECT_EQ(rpm.longName, "rpm");
    EXPECT_EQ(rpm.rawToPhysical(100), 5000);
    EXPECT_EQ(rpm.gaugeMax, 100);

    const eLogChannel& odd = description[2].channel;
    EXPECT_EQ(odd.name, "undefined variable");
    EXPECT_EQ(odd.rawToPhysical(2), 10);
    EXPECT_EQ(odd.gaugeMax, 1);
    EXPECT_EQ(odd.storageType, eStorageType::U8);
    EXPECT_EQ(sandbox().user.warnings, std::vector<std::string>{"Unknown ZOR log channel type 'float'."});
}

TEST(ZorDescription, ChannelsThatDoNotFitAreNamedAndGetNoSamples)
{
    const eZorDescription description =
        describe({"name='wide' storage='ubyte:9'", "storage='word' logFreqMult='125'",
                  "storage='word' logFreqMult='126'", "name='last' storage='ubyte'", "name='beyond' storage='ubyte'"},
                 eZorModel::NovaV3);
    EXPECT_EQ(fieldOf(description, &eZorFrameChannel::count), (eInts{0, 125, 126, 1, 0}));
    ASSERT_EQ(sandbox().user.warnings.size(), 1u);
    EXPECT_TRUE(sandbox().user.warnings[0].ends_with(": wide, beyond."));
}

TEST(ZorDescription, PlacesGetTheSlotsOfTheirChannels)
{
    const eZorDescription description =
        describe({"name='a' storage='word'", "name='b' storage='ubyte'", "name='c' storage='percent7'",
                  "name='d' storage='sword'", "name='b' storage='sbyte'"});
    eInts slots;
    for (const eZorFrameChannel& place : publishZorDescription(description)) {
        EXPECT_EQ(theLogMap.channel(place.slot).name, description[slots.size()].channel.name);
        slots.push_back(place.slot);
    }
    EXPECT_EQ(slots, (eInts{8, 4, 5, 9, 6}));
    EXPECT_EQ(theLogMap.group(theLogMap.channel(8).groupIndex).iconName, "category_ecu");
}

}  // namespace
