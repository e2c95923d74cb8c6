#include "Engine/Base/Broadcast.h"
#include "Engine/Base/ChoiceItemList.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/MathSetup.h"
#include "Engine/Store/ChannelRef.h"
#include "Engine/Store/LogStore.h"
#include "MathsFixture.h"

namespace {

using MathChannels = MathsFixture;
using Aliases = MathsFixture;

/// The start and the sample count of each buffer.
using eRuns = std::vector<std::pair<int, int>>;

eRuns runsOf(int id)
{
    eRuns runs;
    const eChannelReader reader(static_cast<eChannelId>(id));
    for (const auto& buffer : reader.data().buffers())
        runs.emplace_back(buffer->startTick(), buffer->count());
    return runs;
}

TEST_F(MathChannels, FollowTheirInputsInAnyOrderOfDefinition)
{
    const auto valuesAt = [](int tick) {
        return std::pair(physicalValueAt("math.a", tick), physicalValueAt("math.b", tick));
    };
    defineConstant("k", 2);
    defineChannel("b", "'math.a' / 2");
    defineChannel("a", "'@RPM' * k + 1");
    EXPECT_EQ(valuesAt(100), std::pair(6001.0, 3000.5));
    EXPECT_EQ(theLogMap.channel(testChannelId("math.a")).formatValue(6001), "6001.000");

    defineConstant("k", 3);
    EXPECT_EQ(valuesAt(100), std::pair(9001.0, 4500.5));

    const wxString path = sandbox().path("car.tmmath");
    ASSERT_TRUE(theMathManager.saveMathXML(path));
    resetMaths();
    ASSERT_TRUE(loadMathFile(path));
    EXPECT_EQ(valuesAt(100), std::pair(9001.0, 4500.5));

    const int second = appendLog(1000);
    EXPECT_EQ(valuesAt(100), std::pair(9001.0, 4500.5));
    EXPECT_EQ(valuesAt(second), std::pair(3001.0, 1500.5));

    defineConstant("k", 2);
    EXPECT_EQ(valuesAt(100), std::pair(6001.0, 3000.5));
    EXPECT_EQ(valuesAt(second), std::pair(2001.0, 1000.5));
}

TEST_F(MathChannels, TakeEachInputsSampleAtOrBeforeTheirOwnTicks)
{
    fillChannelWith("ecu.clt", 20, [](double seconds) { return 100 * seconds; });
    defineChannel("fast", "'ecu.clt'", 500);
    const int slow = defineChannel("slow", "'math.fast'", 25);
    for (int tick = 0; tick < kLogTicks; ++tick) {
        ASSERT_EQ(physicalValueAt("math.fast", tick), physicalValueAt("ecu.clt", tick)) << tick;
        ASSERT_EQ(physicalValueAt("math.slow", tick), physicalValueAt("ecu.clt", tick - tick % 20)) << tick;
    }
    theMathManager.setFrequency(1, kFrequency1Hz);
    EXPECT_EQ(runsOf(slow), (eRuns{{0, 10}}));
}

TEST_F(MathChannels, StayWithinTheLogsThatHaveTheirInputs)
{
    const int rpm = defineChannel("rpm", "'ecu.rpm'");
    const int speed = defineChannel("speed", "'ecu.rpm' + 'ecu.speed'");
    const int none = defineChannel("none", "'@GEAR[anything]' + 1");
    const int second = appendLog(1000);
    const int third = addTestLog(1001, "third.vdxlog");
    fillConstantChannel("ecu.rpm", 25, 500);
    fillChannel("ecu.speed", 50, {1, 2}, 110);

    const auto expectRuns = [&] {
        EXPECT_EQ(runsOf(rpm), (eRuns{{0, 250}, {second, 250}, {third, 51}}));
        EXPECT_EQ(runsOf(speed), (eRuns{{0, 250}, {third + 120, 45}}));
        EXPECT_EQ(runsOf(none), eRuns{});
    };
    theMathManager.recomputeAll(third, theLogStore.tickCount, true,
                                theNotifier().beginProgress("", "", 100, false).get());
    expectRuns();
    EXPECT_EQ(sandbox().user.progressValues, (std::vector{50, 66, 83}));
    theMathManager.recomputeAll();
    expectRuns();
}

TEST_F(MathChannels, AnEditRecomputesWhatItAffectsAndTellsTheViews)
{
    const int a = defineChannel("a", "36 * k");
    defineChannel("b", "'math.a[m/s]'");
    defineChannel("other", "'ecu.clt'");
    fillConstantChannel("ecu.clt", 5, 90);  // behind the manager's back, to show what it leaves alone
    std::vector<eChange> changes;
    const eSubscription subscription = theBroadcast.subscribe([&](eChange change) { changes.push_back(change); });
    theMathManager.setModified(false);

    defineConstant("k", 1);
    EXPECT_EQ(changes, (std::vector{eChange::Store, eChange::ChannelReferences}));
    EXPECT_TRUE(theMathManager.isModified());
    EXPECT_FALSE(hasSamples("math.b"));
    theMathManager.setUnit(0, "km/h");
    EXPECT_EQ(physicalValueAt("math.b", 0), 10);

    theMathManager.renameChannel(a, "renamed");
    EXPECT_EQ(physicalValueAt("math.renamed", 0), 36);
    EXPECT_FALSE(hasSamples("math.b"));
    theMathManager.renameChannel(a, "a");
    EXPECT_TRUE(hasSamples("math.b"));

    theMathManager.removeConstant(0);
    EXPECT_FALSE(hasSamples("math.a") || hasSamples("math.b") || hasSamples("math.other"));
    theMathManager.recomputeAll();
    EXPECT_TRUE(hasSamples("math.other"));
}

TEST_F(MathChannels, SlotsAreTakenAndGivenBack)
{
    const int first = defineChannel("a", "1");
    defineChannel("b", "'math.a'");
    EXPECT_EQ(first, kFirstMathSlot);
    theMathManager.removeChannel(first);
    EXPECT_TRUE(theLogMap.channel(first).isPlaceholder());
    EXPECT_EQ(runsOf(first), eRuns{});
    EXPECT_FALSE(hasSamples("math.b"));

    EXPECT_EQ(theMathManager.addChannel({.name = "c", .expression = "1", .frequencyIndex = kNoFrequency}), first);
    EXPECT_EQ(theMathManager.channels().back().expression, "");
    EXPECT_EQ(theMathManager.channels().back().frequencyIndex, kFrequency25Hz);

    for (int i = 2; i < kMaxMathChannels; ++i)
        ASSERT_GE(theMathManager.addChannel({}), 0);
    EXPECT_EQ(defineChannel("extra", "1"), -1);
}

TEST_F(MathChannels, SettingsOutlastEditsAndARebuildOfTheRegistry)
{
    const int id = defineChannel("a", "1");
    const eChannelDisplaySettings settings{.gaugeMax = 7, .redline = 6, .colourIndex = 3, .filterSamples = 5};
    theLogMap.channel(id).setDisplaySettings(settings);
    theMathManager.setDecimals(0, 1);
    theMathManager.renameChannel(id, "b");
    EXPECT_EQ(theLogMap.findGroup("math")->channels.size(), 1U);
    EXPECT_EQ(theLogMap.channel(id).displaySettings(), settings);

    theLogMap.channel(id).alarmEnabled = true;
    declareChannels({{.name = "other.device"}});
    const eLogChannel& rebuilt = theLogMap.channel(testChannelId("math.b"));
    EXPECT_TRUE(rebuilt.alarmEnabled);
    EXPECT_EQ(rebuilt.redline, 6);
    EXPECT_EQ(rebuilt.formatValue(1.26), "1.3");
    theMathManager.setDecimals(0, 0);
    EXPECT_EQ(theLogMap.channel(id).displayDecimals(), 0);
}

TEST_F(Aliases, StandForTheFirstChannelThatExists)
{
    defineChannel("x", "'@MINE'");
    const int slot = theAliasManager.addAlias("@MINE", {"", "no.such", "ECU.SPEED", "ecu.rpm"});
    EXPECT_EQ(physicalValueAt("math.x", 0), 36);
    EXPECT_EQ(eChannelReader(makeAliasId(slot)).channelId(), testChannelId("ecu.speed"));
    theAliasManager.setChannels(slot, {"ecu.rpm"});
    EXPECT_EQ(physicalValueAt("math.x", 0), 3000);
    theAliasManager.removeAlias(slot);
    EXPECT_FALSE(hasSamples("math.x"));

    for (const char* name : {"vssSpeed", "sensors/vehicleSpeed", "gps.speed"}) {
        declareChannels({{.name = name}});
        theAliasManager.resolveAll();
        EXPECT_EQ(theAliasManager.resolvedChannel(theAliasManager.findAlias("@SPEED")), testChannelId(name));
        EXPECT_EQ(theAliasManager.resolvedChannel(theAliasManager.findAlias("@RPM")), kNoChannel);
    }
}

TEST_F(Aliases, AReaderPrefersANamedChannelWithSamplesThenTheAliasThenTheFallback)
{
    const auto chosen = [](const char* alias, const char* channel, const char* fallback) {
        return resolveChannelOrAlias(alias, channel, fallback).channelId();
    };
    EXPECT_EQ(chosen("@SPEED", "ecu.rpm", "ecu.clt"), testChannelId("ecu.rpm"));
    EXPECT_EQ(chosen("@SPEED", "gps.speed", "ecu.clt"), testChannelId("ecu.speed"));
    EXPECT_EQ(chosen("@GEAR", "", "ecu.rpm"), testChannelId("ecu.rpm"));
    EXPECT_EQ(chosen("@NONE", "no.such", ""), kNoChannel);
}

TEST_F(Aliases, HeadAChannelListInSlotOrder)
{
    eChoiceItemList list{{"first", 7}};
    theAliasManager.removeAlias(2);
    theAliasManager.appendToChannelList(list, 1, 4);
    EXPECT_EQ(list, (eChoiceItemList{{"@RPM", 0x401001}, {"@BRAKE", 0x401003}, {"first", 7}}));
}

TEST_F(Aliases, ReferencesKeepTheirMeaningWhenAnImportReassignsTheSlots)
{
    std::vector<eChannelRef> references(2);
    references[0].setId(makeAliasId(theAliasManager.addAlias("@MINE", {"ecu.rpm"})));
    references[1].setId(defineChannel("x", "1"));
    const eSubscription subscription = theBroadcast.subscribe([&](eChange) {
        for (eChannelRef& reference : references)
            reference.resolve();
    });
    ASSERT_TRUE(importMathFile(sandbox().write("other.tmmath", R"(<math><channels><channel name="y"/></channels>
        <aliases><alias name="@OTHER"/><alias name="@MINE"/></aliases></math>)")));
    EXPECT_EQ(references[0].id, makeAliasId(theAliasManager.findAlias("@MINE")));
    EXPECT_EQ(references[1].id, kNoChannel);
    EXPECT_EQ(references[1].name, "math.x");
}

}  // namespace
