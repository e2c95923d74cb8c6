#include "Engine/Analysis/CursorTicks.h"

#include "Engine/Analysis/ChannelReport.h"

#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gtest/gtest.h>

namespace {

/// At 10 m/s: an out lap, a lap of 100 m and one of 200 m.
class CursorTicks : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.speed", .unit = "km/h"}});
        addTestLog(17'000);
        fillConstantChannel("ecu.speed", 25, 36);
        addTestLaps({1000, 6000, 16'000});
        theLogStore.distanceTable.build(theLogStore, channelSlot(testChannelId("ecu.speed")));
        theExcludedRanges.excludeOutLap(0);
    }

    static void compareBy(eXAxisMode axis)
    {
        theLogStore.lapComparisonActive = true;
        theLogStore.xAxisMode = axis;
    }
};

TEST_F(CursorTicks, AnExcludedCursorIsNone)
{
    EXPECT_EQ(cursorTicksAt(1019.7), (eCursorTicks{1019, std::nullopt}));
    EXPECT_EQ(cursorTicksAt(999), eCursorTicks());
    EXPECT_EQ(cursorTicksAt(999, true).base, 999);
}

/// Past its log's end the cursor reads the log's last sample: it is excluded where that sample is, as at the tick that
/// the End key gives it and between one log's end and the next log's start, and it is its own where that sample is not.
TEST_F(CursorTicks, PastItsLogsEndACursorIsExcludedWhereTheLogsLastSampleIs)
{
    theExcludedRanges.excludeInLap(0);
    const int second = addTestLog(5000, "second.vdxlog");
    ASSERT_GT(second, 17'000);
    for (const int tick : {16'999, 17'000, 17'020, second - 1})
        EXPECT_EQ(cursorTicksAt(tick), eCursorTicks()) << tick;
    EXPECT_EQ(cursorTicksAt(second).base, second);
    EXPECT_EQ(cursorTicksAt(second + 5000).base, second + 5000);

    theExcludedRanges.include(eExclusionKind::InLap, 0);
    EXPECT_EQ(cursorTicksAt(17'000).base, 17'000);
    EXPECT_EQ(cursorTicksAt(second - 1).base, second - 1);
}

TEST(SelectionSteps, CoverBothEndsWhicheverWayTheSelectionWasDrawn)
{
    EXPECT_EQ(selectionSteps(30, 81), (eFrameRange{1, 5}));
    EXPECT_EQ(selectionSteps(81, 30), (eFrameRange{1, 5}));
    EXPECT_EQ(selectionSteps(40.5, 60), (eFrameRange{2, 3}));
    EXPECT_EQ(selectionSteps(200, 200), (eFrameRange{10, 10}));
}

TEST_F(CursorTicks, InAComparisonPositionsCountFromEachLapsStart)
{
    compareBy(eXAxisMode::Time);
    theLogStore.setCurrentLapOffset(40);
    EXPECT_EQ(cursorTicksAt(100), (eCursorTicks{1100, 6140}));  // although tick 100 is excluded
    EXPECT_EQ(positionOfTick(1100), 100);
    EXPECT_EQ(selectedFramesOfLap(1, selectionSteps(40.5, 60), 40), (eFrameRange{304, 305}));
    EXPECT_EQ(selectedFramesOfLap(1, std::nullopt), (eFrameRange{300, 800}));

    compareBy(eXAxisMode::Distance);
    EXPECT_EQ(cursorTicksAt(500), (eCursorTicks{3500, 11'000}));
    EXPECT_NEAR(positionOfTick(3500), 500, 0.01);
    EXPECT_EQ(selectedFramesOfLap(1, selectionSteps(400, 200)), (eFrameRange{350, 400}));
}

TEST_F(CursorTicks, AReportRowOfTheComparedLapCoversWhatTheGraphShowsOfThatLap)
{
    compareBy(eXAxisMode::Time);
    theLogStore.baseLap = 0;
    theLogStore.comparedLap = 1;
    theLogStore.setCurrentLapOffset(40);
    const eFrameRange selected = selectionSteps(40.5, 60);
    EXPECT_EQ(reportRowFrames(selected), (std::vector<std::optional<eFrameRange>>{{{52, 53}}, {{304, 305}}}));
    EXPECT_EQ(cursorTicksAt(60).compared, 6100);  // its value lies within the row's frames

    compareBy(eXAxisMode::Distance);
    EXPECT_EQ(reportRowFrames(selectionSteps(400, 200)),
              (std::vector<std::optional<eFrameRange>>{{{100, 150}}, {{350, 400}}}));
}

TEST_F(CursorTicks, ASelectionCoversNothingOfTheComparedLapPastItsEnd)
{
    compareBy(eXAxisMode::Time);
    EXPECT_EQ(selectedFramesOfLap(0, selectionSteps(4000, 8000)), (eFrameRange{250, 300}));
    EXPECT_EQ(selectedFramesOfLap(0, selectionSteps(6000, 8000)), kNoFrames);
    EXPECT_EQ(selectedFramesOfLap(0, selectionSteps(5000, 8000)), kNoFrames);
    EXPECT_EQ(selectedFramesOfLap(0, selectionSteps(6000, 6000)), (eFrameRange{350, 350}));

    compareBy(eXAxisMode::Distance);
    EXPECT_EQ(selectedFramesOfLap(0, selectionSteps(800, 1200)), (eFrameRange{250, 300}));

    const eChannelId speed = testChannelId("ecu.speed");
    EXPECT_EQ(reportExtremes(speed, selectedFramesOfLap(0, selectionSteps(6000, 8000))), eReportExtremes());
    EXPECT_EQ(reportExtremes(speed, selectedFramesOfLap(0, selectionSteps(6000, 6000))), (eReportExtremes{36, 36}));
}

}  // namespace
