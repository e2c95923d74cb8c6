#include "Engine/Channels/LogMap.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

void readDescription(const std::string& content)
{
    theLogMap.preParseXMLFile(sandbox().write("log.xml", "<log>" + content + "</log>"));
}

void readParamLists(const std::string& lists)
{
    readDescription("<frameData><paramlists>" + lists + "</paramlists></frameData>");
}

}  // namespace

TEST(DeviceDescription, TheShippedFileLoadsTwiceAlike)
{
    for (int round = 0; round < 2; ++round) {
        theLogMap.loadProjectDef();
        EXPECT_EQ(sandbox().user.warnings, Texts{});
        ASSERT_EQ(theUnitRegistry.quantities().size(), 25u);
        EXPECT_EQ(theUnitRegistry.quantities()[kEnumerationQuantity].name, "Enumeration");
        EXPECT_EQ(theUnitRegistry.quantityChoices().size(), 24u);

        EXPECT_EQ(theLogMap.channelCount(), kChannelSlotCount);
        EXPECT_EQ(theLogMap.end32(), 4);
        EXPECT_EQ(theLogMap.groupIndex(""), 0);
        EXPECT_EQ(theLogMap.channel(kEmptyChannel).name, "undefined");
        EXPECT_EQ(theLogMap.cachedIds().timeSlip, 4u);
        EXPECT_EQ(theLogMap.cachedIds().sample, 10u);
        EXPECT_EQ(theLogMap.channel(4).unit().name, "s");
        EXPECT_EQ(theLogMap.channel(4).formatRaw(-1), "-0.002");
        EXPECT_EQ(theLogMap.channel(11).name, "placeholder#11");
    }
}

TEST(DeviceDescription, ListsInheritFromEarlierOnes)
{
    readParamLists(R"(
        <paramlist name="base" export="0">
            <item name="Unknown" value="default" color="#00FF00"/>
            <item id="a" name="Red" value="0x10" color="#FF0000"/>
        </paramlist>
        <paramlist name="more" base="base" type="u16" bitfield="1">
            <item name="Plain" short="P" value="Default" color="none"/>
        </paramlist>)");
    EXPECT_EQ(sandbox().user.warnings, Texts{});
    ASSERT_EQ(theLogMap.paramLists().size(), 2u);
    const eParamList& base = theLogMap.paramLists()[0];
    const eParamList& more = theLogMap.paramLists()[1];

    EXPECT_EQ(static_cast<std::uint32_t>(base.defaultColour), 0xFF00FF00);
    EXPECT_TRUE(!base.exported && !base.isBitfield && more.exported && more.isBitfield);
    EXPECT_EQ(more.baseType, eStorageType::U16);
    EXPECT_EQ(more.defaultName, "Unknown");
    EXPECT_EQ(more.defaultColour, kNoParamColour);
    ASSERT_EQ(more.items.size(), 2u);
    EXPECT_EQ(static_cast<std::uint32_t>(more.items[0].colour), 0xFF0000FF);
    EXPECT_EQ(more.items[0].shortName, "Red");
    EXPECT_EQ(more.items[1].colour, kNoParamColour);
    EXPECT_EQ(more.valueName(16), "Red");
    EXPECT_EQ(more.valueOfName("Plain"), 0);
    EXPECT_EQ(more.valueOfName("plain"), -1);
}

TEST(DeviceDescription, FaultyListsAreReportedAndKept)
{
    readParamLists(R"(
        <paramlist name="l" base="later" type="u32">
            <item name="a" value="1"/><item name="a" value="1"/><item name="b" value="1"/>
        </paramlist>
        <paramlist name="later"/>)");
    EXPECT_EQ(sandbox().user.warnings,
              (Texts{"Unsupported enum basetype 'u32'.", "Base paramlist 'later' for 'l' not found.",
                     "Paramlist 'l' has duplicated entry 'a'.", "Paramlist 'l' has duplicated value '1'."}))
        << "an item that repeats two before it is told once";
    EXPECT_EQ(theLogMap.paramLists().at(0).items.size(), 3u);
}

TEST(DeviceDescription, ALongListOfRepeatsIsToldOnceAnEntry)
{
    // Compared each with every one before, as many entries took time and warnings in the square of their number.
    constexpr int kEntries = 3000;
    std::string items;
    for (int i = 0; i < kEntries; ++i)
        items += R"(<item name="same" value="3"/>)";
    readDescription(R"(<frameData><paramlists><paramlist name="base"><item name="inherited" value="7"/></paramlist>
        <paramlist name="l" base="base">)" +
                    items + R"(<item name="other" value="7"/></paramlist></paramlists></frameData>
        <header><counters><counter name="c"><item name="x" value="20"/>)" +
                    items + R"(<item name="y" value="0"/>
        </counter></counters></header>)");
    const Texts& warnings = sandbox().user.warnings;
    ASSERT_EQ(warnings.size(), 2u * kEntries + 1);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Paramlist 'l' has duplicated entry 'same'."), kEntries - 1);
    EXPECT_EQ(warnings[kEntries - 1], "Paramlist 'l' has duplicated value '7'.") << "against the base list's item";
    EXPECT_EQ(warnings[kEntries], "Counter 'c': bit index 20 is out of range.");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Counter 'c' has duplicated bit name 'same'."),
              kEntries - 1);
    EXPECT_EQ(warnings.back(), "Counter 'c' has duplicated bit index '0'.") << "against the bit kept as 0";
    EXPECT_EQ(theLogMap.paramLists().at(1).items.size(), kEntries + 2u);
    EXPECT_EQ(theLogMap.counters().at(0).bits.size(), kEntries + 2u);
}

TEST(DeviceDescription, CountersVariablesAndPresetsAreRead)
{
    readDescription(R"(
        <header>
            <counters><counter name="c">
                <item name="a" value="0x3"/><item name="a" value="4"/><item name="b" value="259"/>
                <item name="a" value="16"/>
            </counter></counters>
            <variables><variable name="v" type="u16" divider="10"/><variable type="u32" divider="0"/></variables>
        </header>
        <presets><preset name="p"><symbol name="rpm"/><symbol/></preset></presets>
        <frameData/><frameData/>)");
    EXPECT_EQ(sandbox().user.warnings,
              (Texts{"Counter 'c' has duplicated bit name 'a'.", "Counter 'c' has duplicated bit index '3'.",
                     "Counter 'c': bit index 16 is out of range."}));
    EXPECT_EQ(theLogMap.counters().at(0).bits.at(3).index, 0);

    const auto& variables = theLogMap.headerVariables();
    ASSERT_EQ(variables.size(), 2u);
    EXPECT_TRUE(variables[0].isUnsigned && !variables[1].isUnsigned);
    EXPECT_EQ(variables[0].divider, 10);
    EXPECT_EQ(variables[1].divider, 1);
    EXPECT_EQ(theLogMap.presets().at(0).symbols, (std::vector<wxString>{"rpm", "undefined symbol"}));
    EXPECT_EQ(theLogMap.groups().size(), 2u) << "each frameData adds the standard channels";
}

TEST(DeviceDescription, AnUnreadableFileIsFatal)
{
    EXPECT_THROW(theLogMap.preParseXMLFile(sandbox().path("missing.xml")), eFatalError);
    EXPECT_THROW(readDescription("<frameData>"), eFatalError);
}
