#include "Engine/Graph/GraphJump.h"

#include "Engine/Graph/BaseLapAxis.h"
#include "Support/TestLaps.h"

#include <gtest/gtest.h>

namespace {

void expectJump(const std::optional<eGraphJump>& jump, double cursor, double start, double end)
{
    ASSERT_TRUE(jump && jump->range);
    EXPECT_NEAR(jump->cursor, cursor, 0.5);
    EXPECT_NEAR(jump->range->start, start, 0.5);
    EXPECT_NEAR(jump->range->end, end, 0.5);
}

TEST(GraphJump, FindsLapsAndTheStretchesAroundThem)
{
    addTwoLapLog();
    const int second = addTestLog(9000, "lapless.vdxlog");

    expectJump(jumpToLap(1), 56'000, 55'000, 110'000);
    expectJump(jumpToLogFile(0), 1000, 0, 120'000);
    expectJump(jumpToOutLap(0), 1000, 0, 5000);
    expectJump(jumpToInLap(0), 111'000, 110'000, 120'000);
    expectJump(jumpToOutLap(1), second + 1000, second, second + 9000);
    EXPECT_EQ(rangeOfLaps(0, 1), (eAxisRange{5000, 60'000}));
    EXPECT_EQ(rangeOfLaps(0, -1), (eAxisRange{5000, 55'000}));
    for (const auto& none : {jumpToInLap(1), jumpToLap(2), jumpToLogFile(2), jumpToOutLap(-1), jumpToSections(0, -1)})
        EXPECT_FALSE(none);
}

TEST(GraphJump, CountsFromTheLapStartInAComparison)
{
    addTwoLapLog();
    compareTwoLaps(eXAxisMode::Time);
    expectJump(jumpToLap(1), 1000, 0, 55'000);
    expectJump(jumpToSections(1, -1), 26'000, 10'000, 25'000);
    expectJump(jumpToSections(2, 0), 11'000, 0, 50'000);
    EXPECT_FALSE(jumpToLogFile(0)->range);

    // Two seconds into the lap at 10 m/s: 20 m.
    theLogStore.xAxisMode = eXAxisMode::Distance;
    expectJump(jumpToLap(1), 200, 0, 11'000);
    expectJump(jumpToSections(1, -1), 5200, 2000, 5000);

    theLapTable.setSectionTimes({{{20'000, kMissingTime, 100'000}}});
    EXPECT_FALSE(jumpToSections(1, -1));
    EXPECT_FALSE(jumpToSections(2, -1));
}

TEST(GraphJump, ASelectionStandsForTicksOfTheBaseLap)
{
    addTwoLapLog();
    EXPECT_EQ(ticksBetween(200'000, 30.9), (eTickSpan{30, 120'000}));
    compareTwoLaps(eXAxisMode::Time);
    EXPECT_EQ(ticksBetween(1000, 54'000), (eTickSpan{6000, 55'000}));
    compareTwoLaps(eXAxisMode::Distance);
    EXPECT_EQ(ticksBetween(5000, 1000), (eTickSpan{10'000, 30'000}));
}

}  // namespace
