#include "Engine/Channels/ColourBehaviourMap.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include "Definitions.h"

#include <gtest/gtest.h>

namespace {

constexpr eChannelId kRpm = 0;
constexpr eChannelId kBattery = 1;

void buildEcu()
{
    rebuildRegistry({groupOf("ECU", "ecu.", {definition("rpm"), definition("battery")})});
}

void buildEcuWithOwnColours()
{
    sandbox().write("data/Xml/colourBehaviour.xml", R"(<colours>
        <behaviour friendlyName="ecu.rpm" colourBehaviour="inverse" colourIndex="3"/>
        <behaviour friendlyName="ecu.battery" colourBehaviour="Inverse" colourIndex="5"/>
        <behaviour friendlyName="ECU.RPM" colourIndex="7"/>
        <behaviour friendlyName="cl.timeSlip" colourBehaviour="inverse"/>
    </colours>)");
    setDataPath(sandbox().path("data"));
    buildEcu();
}

wxString assignments()
{
    wxString text;
    for (const eColourAssignment& each : theColourBehaviours.assignments())
        text << each.name << "=" << int{each.colourIndex} << ";";
    return text;
}

}  // namespace

TEST(ColourBehaviour, TheFileColoursTheChannelsItNamesExactly)
{
    buildEcuWithOwnColours();
    EXPECT_EQ(theLogMap.channel(kRpm).colourBehaviour, eColourBehaviour::Inverse);
    EXPECT_EQ(theLogMap.channel(kRpm).colourIndex, 3);
    EXPECT_EQ(theLogMap.channel(kBattery).colourBehaviour, eColourBehaviour::None);
    EXPECT_EQ(theLogMap.findChannel("cl.timeSlip")->colourBehaviour, eColourBehaviour::Symmetrical);
}

TEST(ColourBehaviour, TheShippedFileAppliesAndAMissingOneIsSilent)
{
    buildEcu();
    EXPECT_EQ(theLogMap.channel(kBattery).colourBehaviour, eColourBehaviour::Inverse);

    setDataPath(sandbox().path("nowhere"));
    buildEcu();
    EXPECT_EQ(theLogMap.channel(kBattery).colourBehaviour, eColourBehaviour::None);
    EXPECT_TRUE(sandbox().user.warnings.empty() && sandbox().user.messages.empty());
}

TEST(ColourBehaviour, OnlyChoicesThatDifferFromTheDefaultAreKept)
{
    buildEcuWithOwnColours();
    theLogMap.setComputedChannel({kFirstMathSlot, "x", ""}, {}, false);
    theColourBehaviours.setBehaviour(kRpm, 1);
    theColourBehaviours.setBehaviour(kFirstMathSlot, 2);
    theColourBehaviours.setBehaviour(kRpm, 0);
    theColourBehaviours.setBehaviour(kNoChannel, 4);
    theColourBehaviours.addIfValid("beyond", 8);
    theColourBehaviours.addIfValid("ecu.rpm", 7);
    EXPECT_EQ(assignments(), "ecu.rpm=0;math.x=2;ecu.rpm=7;");

    theColourBehaviours.setBehaviour(kRpm, 3);
    theColourBehaviours.setBehaviour(kFirstMathSlot, 0);
    EXPECT_EQ(assignments(), "");
}

TEST(ColourBehaviour, ChannelsOfARemovedColourReturnToTheirDefault)
{
    buildEcuWithOwnColours();
    theLogMap.channel(kRpm).colourIndex = 7;
    theLogMap.channel(kBattery).colourIndex = 6;
    theLogMap.resetColourBehaviour(7);
    EXPECT_EQ(theLogMap.channel(kRpm).colourIndex, 3);
    EXPECT_EQ(theLogMap.channel(kBattery).colourIndex, 6);
}
