#include "Engine/Channels/ChannelId.h"
#include "Engine/Channels/AliasLookup.h"

#include "Definitions.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRpm = 4;
constexpr int kFlags = 5;
constexpr int kGear = 6;
constexpr int kInput = 7;  // and 8: two elements, linked to records 0 and 1

class eOneAlias : public eAliasLookup {
public:
    int findAlias(const wxString& name) const override { return name == "@RPM" ? 3 : -1; }
    wxString aliasName(int index) const override { return index == 3 ? "@RPM" : ""; }
    eChannelId resolvedChannel(int index) const override { return index == 3 ? kRpm : kNoChannel; }
};

class ChannelId : public testing::Test {
protected:
    void SetUp() override
    {
        eParamList bits{.isBitfield = true};
        bits.items = {{.name = "clt", .value = 3}, {.name = "cyl.1", .value = 15}, {.name = "wide", .value = 20}};
        eParamList gears;
        gears.items = {{.name = "first", .value = 1}};

        eLogChannel rpm = definition("rpm");
        rpm.longName = "ECU Engine speed";
        eLogChannel flags = definition("flags");
        flags.setParamList(0, {});
        eLogChannel gear = definition("gear");
        gear.setParamList(1, {});
        eLogChannel input = definition("input$");
        input.setArrayCount(2);
        input.deviceLink = 0;
        input.useDeviceScaling = true;
        input.suffix = ".value";

        const eLogChannel spare = definition("spare", "u8");
        rebuildRegistry({groupOf("ECU", "ecu.", {spare, rpm, flags, gear, input})}, {bits, gears});
    }

    void TearDown() override { setAliasLookup(m_previous); }

    static eChannelId parse(const wxString& text)
    {
        wxString error;
        return parseChannelText(text, error);
    }

private:
    eOneAlias m_aliases;
    const eAliasLookup* m_previous = setAliasLookup(&m_aliases);
};

}  // namespace

TEST_F(ChannelId, TextsParseOrSayWhyNot)
{
    const struct {
        const char* text;
        eChannelId id;
        const char* error;
    } cases[] = {
        {"", 2, ""},
        {"16383", 0x203FFF, ""},
        {"-16383", 0x204001, ""},
        {"-0", 0x200000, ""},
        {"-0x10", 0x207FF0, ""},
        {"ECU.RPM", kRpm, ""},
        {"ecu.flags.CLT", 0x130000 | kFlags, ""},
        {"ecu.flags.cyl.1", 0x1F0000 | kFlags, ""},
        {"16384", kNoChannel, "Constant '16384' is outside of valid range [-16383..16383]."},
        {"-0000000001", kNoChannel, "Constant '-0000000001' is outside of valid range [-16383..16383]."},
        {"-", kNoChannel, "Value '-' is not valid negative constant."},
        {"-ecu.rpm", kNoChannel, "Value '-ecu.rpm' is not valid negative constant."},
        {"0x", kNoChannel, "Channel '0x' not found."},
        {"ecu.gear.first", kNoChannel, "Channel 'ecu.gear.first' not found."},
        {"ecu.flags.wide", kNoChannel, "Channel 'ecu.flags.wide' not found."},
    };
    for (const auto& each : cases) {
        wxString error = "stale";
        EXPECT_EQ(parseChannelText(each.text, error), each.id) << each.text;
        EXPECT_EQ(error, each.error);
        EXPECT_EQ(parseConstantId(each.text), isConstantId(each.id) ? each.id : kNoChannel) << each.text;
    }
}

TEST_F(ChannelId, EveryKindOfIdSurvivesItsText)
{
    for (const eChannelId id :
         {eChannelId{kRpm}, makeBitId(kFlags, 15), makeConstantId(-1), makeConstantId(16383), kEmptyChannel})
        EXPECT_EQ(parse(channelDisplayName(id)), id) << channelDisplayName(id).utf8_string();

    const eChannelId alias = 0x401003;
    EXPECT_EQ(makeAliasId(theAliasLookup().findAlias(channelDisplayName(alias))), alias);
    EXPECT_EQ(resolveAlias(alias), kRpm);
}

TEST_F(ChannelId, NamesComeInSeveralForms)
{
    EXPECT_EQ(channelShortName(kRpm), "rpm");
    EXPECT_EQ(channelLongName(kRpm), "ECU Engine speed");
    EXPECT_EQ(channelLongName(makeBitId(kFlags, 3)), "flags clt");
    // A constant whose value is a channel's slot still names the constant.
    EXPECT_EQ(channelLongName(makeConstantId(kRpm)), "4");
    EXPECT_EQ(channelLongName(makeConstantId(-5)), "-5");
    EXPECT_EQ(channelName(makeBitId(kFlags, 4)), "ecu.flags.Invalid");
    EXPECT_EQ(channelName(makeBitId(kGear, 1)), "ecu.gear.?");
    EXPECT_EQ(channelName(kInput + 1, false, true), "unnamed2.value");
    EXPECT_EQ(channelName(kInput + 1, false, false), "");
}

TEST_F(ChannelId, TheSearchKeepsToItsRangeAndOptions)
{
    EXPECT_EQ(findChannelByName("flags.clt", 0, kChannelSlotCount, true, true), makeBitId(kFlags, 3));
    EXPECT_EQ(findChannelByName("flags"), kNoChannel);
    EXPECT_EQ(findChannelByName("ecu.flags.clt", 0, kChannelSlotCount, false), kNoChannel);
    EXPECT_EQ(findChannelByName("ecu.rpm", 0, kRpm), kNoChannel);

    // A channel and a bit may read the same: the lower slot wins, whichever kind it is.
    theLogMap.setChannel(100, definition("ecu.flags.clt"));
    EXPECT_EQ(parse("ecu.flags.clt"), makeBitId(kFlags, 3));
    EXPECT_EQ(findChannelByName("ecu.flags.clt", kFlags + 1), 100);
    theLogMap.setChannel(1, definition("ecu.flags.clt"));
    EXPECT_EQ(parse("ecu.flags.clt"), 1);
}

TEST_F(ChannelId, LinkedChannelsFollowNamesThatArriveAfterTheTableIsBuilt)
{
    EXPECT_EQ(parse("ecu.input2"), kNoChannel);
    theDeviceEntries.edit() = {{}, {.displayName = "Oil temp", .fullName = "oil/temp"}};
    EXPECT_EQ(parse("OIL/temp.value"), kInput + 1);
    EXPECT_EQ(channelLongName(kInput + 1), "Oil temp.value");
    EXPECT_EQ(parse("oil/temp.value.clt"), kNoChannel);

    theDeviceEntries.edit()[1] = {.fullName = "pump", .hasScaling = true, .quantity = kEnumerationQuantity};
    EXPECT_EQ(parse("oil/temp.value"), kNoChannel);
    EXPECT_EQ(parse("pump.value.clt"), makeBitId(kInput + 1, 3));
}

TEST_F(ChannelId, ConstantsAreRawValuesWithinTheirRange)
{
    eLogChannel tenths;
    tenths.setScaling(1, 10);
    EXPECT_EQ(physicalToConstantId(tenths, -2.5F), makeConstantId(-25));
    EXPECT_EQ(physicalToConstantId(tenths, -1e9F), 0x204001);
    EXPECT_EQ(constantIdToPhysical(tenths, makeConstantId(-25), 9), -2.5F);
    EXPECT_EQ(constantIdToPhysical(tenths, kRpm, 9), 9);
}
