#include "Engine/Store/AlarmList.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Store/LogStore.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFirstSlot = 4;

/// Nine channels "c0" to "c8" that read a tenth of the tick, for 1000 ticks.
class AlarmList : public testing::Test {
protected:
    void SetUp() override
    {
        eChannelGroup group("ECU");
        for (int i = 0; i < 9; ++i)
            group.addNewChannel(wxString("c") << i, wxString("c") << i, "", "u16", 1, 10, 0, false);
        theLogMap.clear();
        theLogMap.addStandardChannels();
        theLogMap.addGroup(group);
        theLogMap.finishLoading();

        theLogStore.addLoadedFile("log", false);
        for (int slot = kFirstSlot; slot < kFirstSlot + 9; ++slot)
            theLogStore.ensureChannelData(slot)
                .bufferFor(kFrequency500Hz, 0)
                .appendEach<std::uint16_t>(1000, [](int tick) { return static_cast<std::uint16_t>(tick); });
        theLogStore.tickCount = 1000;
        theLogStore.endLogFile();
    }

    static void watch(int index, eAlarmCondition condition, float threshold)
    {
        theLogMap.channel(kFirstSlot + index)
            .setDisplaySettings({.alarmValue = threshold, .alarmCondition = condition, .alarmEnabled = true});
        theAlarmList.updateAlarmChannelsList();
    }

    static wxString labelsAt(int tick)
    {
        theLogStore.setCursor(tick);
        wxString all;
        for (const wxString& text : theAlarmList.updateAlarmLabels().texts)
            all += text;
        return all;
    }

    static int updatesShowing(const wxString& labels, int tick)
    {
        int updates = 0;
        while (updates < 1000 && labelsAt(tick) == labels)
            ++updates;
        return updates;
    }
};

TEST_F(AlarmList, ALabelIsMadeOnceAndAgainOnlyWhenTheChannelsChange)
{
    watch(0, eAlarmCondition::Greater, 1);
    EXPECT_EQ(labelsAt(500), " c0 ");
    theLogMap.channel(kFirstSlot).longName = "other";
    EXPECT_EQ(labelsAt(500), " c0 ");
    theAlarmList.updateAlarmChannelsList();
    EXPECT_EQ(labelsAt(500), " other ");
}

TEST_F(AlarmList, TriggersStrictlyBeyondTheThresholdAndShowsInThatOrder)
{
    watch(0, eAlarmCondition::Lower, 12.3F);
    watch(1, eAlarmCondition::Greater, 12.3F);
    watch(2, static_cast<eAlarmCondition>(3), 12.3F);
    watch(9, eAlarmCondition::Lower, 50);  // a logger channel, without samples
    EXPECT_EQ(labelsAt(123), "");
    EXPECT_EQ(labelsAt(124), " c1 ");
    EXPECT_EQ(labelsAt(122), " c1  c0 ");
}

TEST_F(AlarmList, ALabelOutlastsItsAlarmButIsNotRenewed)
{
    watch(0, eAlarmCondition::Greater, 50);
    EXPECT_EQ(updatesShowing(" c0 ", 900), 1000);
    EXPECT_EQ(updatesShowing(" c0 ", 0), 29);

    labelsAt(900);
    for (int i = 0; i < 20; ++i)
        labelsAt(0);
    labelsAt(900);
    theLogMap.channel(kFirstSlot).alarmEnabled = false;
    EXPECT_EQ(updatesShowing(" c0 ", 900), 9);
}

TEST_F(AlarmList, TheNinthAlarmWaitsWithoutGainingHold)
{
    for (int i = 0; i < 9; ++i)
        watch(i, eAlarmCondition::Greater, 50);
    const wxString eight = " c0  c1  c2  c3  c4  c5  c6  c7 ";
    EXPECT_EQ(updatesShowing(eight, 900), 1000);
    EXPECT_EQ(updatesShowing(eight, 0), 29);
    EXPECT_EQ(1 + updatesShowing(" c8 ", 0), 30);
}

TEST_F(AlarmList, BlinksFifteenUpdatesRedAndTenYellow)
{
    for (int update = 0; update < 50; ++update) {
        const eAlarmLabels labels = theAlarmList.updateAlarmLabels();
        const bool isRed = update % 25 < 15;
        EXPECT_EQ(labels.background, (isRed ? eRgb{255, 0, 0} : eRgb{255, 255, 0})) << update;
        EXPECT_EQ(labels.foreground, (isRed ? eRgb{255, 255, 255} : eRgb{})) << update;
    }
}

TEST_F(AlarmList, InAComparisonTheCursorCountsFromTheBaseLap)
{
    watch(0, eAlarmCondition::Greater, 50);
    theLogStore.laps = {{.startTick = 0, .endTick = 400}, {.startTick = 400, .endTick = 900}};
    theLogStore.compareLaps(1, 0, eXAxisMode::Time, false, eSpeedSource::Ecu);
    EXPECT_EQ(labelsAt(100), "");
    EXPECT_EQ(labelsAt(101), " c0 ");

    theLogStore.xAxisMode = eXAxisMode::Distance;
    theLogStore.distanceTable.build(theLogStore, kFirstSlot);
    const eMillimetres intoLap = theLogStore.distanceTable[700] - theLogStore.distanceTable[400];
    theLogStore.setCursor(static_cast<int>(intoLap / kMillimetresPerAxisUnit));
    EXPECT_NEAR(theLogStore.valueAtCursor(kFirstSlot).value(), 70, 0.5);
}

}  // namespace
