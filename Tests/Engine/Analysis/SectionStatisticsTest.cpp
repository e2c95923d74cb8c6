#include "Engine/Analysis/SectionStatistics.h"

#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gtest/gtest.h>

namespace {

using enum eSummaryParameter;

/// Two laps of 10 s at a steady speed, on a straight track of four equal segments and two sectors. The channel counts
/// the frames.
class SectionStatistics : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels(
            {{.name = "ecu.speed", .unit = "km/h"}, {.name = "ecu.frame"}, {.name = "ecu.minus", .multiplier = -1}});
        addTestLog(12'000);
        fillConstantChannel("ecu.speed", 25, 36);
        fillChannelWith("ecu.frame", 25, [](double seconds) { return seconds * 25; });
        addTestLaps({1000, 6000, 11'000});
        theLogStore.distanceTable.build(theLogStore, channelSlot(testChannelId("ecu.speed")));

        std::vector<eTrackPoint> points;
        for (int point = 0; point <= 200; ++point)
            points.push_back({1e8, 5e8 + point * 100});
        theReferenceTrack.setShape(
            eTrackShape::make(points, {{0, 50}, {50, 100}, {100, 150}, {150, 200}}, {1, 3}).value_or(eTrackShape()));
        frames.openByName("ecu.frame");
    }

    eChannelReader frames;
};

TEST_F(SectionStatistics, APlaceOnTheTrackIsFoundWithinTheLap)
{
    const double length = theReferenceTrack.length() * 100;
    EXPECT_EQ(lapStepAtDistance(0, 1), 300);
    EXPECT_EQ(lapStepAtDistance(length * 0.41, 1), 402);
    EXPECT_EQ(lapStepAtDistance(length * 3, 0), 299);

    theLogStore.distanceTable.clear();
    EXPECT_EQ(lapStepAtDistance(length / 2, 1), 300);
    theReferenceTrack.clear();
    EXPECT_EQ(lapStepAtDistance(length / 2, 1), 300);
}

TEST_F(SectionStatistics, LapsSectorsAndSegmentsAreSummarised)
{
    EXPECT_EQ(computeLapChannelSummary(1, kWholeLap, frames, Min), 300);
    EXPECT_EQ(computeLapChannelSummary(1, kWholeLap, frames, Max), 549);
    EXPECT_EQ(computeLapChannelSummary(1, kWholeLap, frames, Average), 424.5);

    // The track has a point for each 1.25 frames.
    EXPECT_NEAR(computeLapChannelSummary(0, 1, frames, Min).value_or(0), 175, 1);
    EXPECT_NEAR(computeLapChannelSummary(0, 1, frames, Max).value_or(0), 298, 1);
    EXPECT_NEAR(segmentChannelMin(1, 1, frames).value_or(0), 363, 1);
    EXPECT_NEAR(segmentChannelMax(1, 1, frames).value_or(0), 425, 1);
    EXPECT_NEAR(segmentChannelAverage(1, 1, frames).value_or(0), 394, 1);
}

TEST_F(SectionStatistics, ANegativeMultiplierKeepsMinimumBelowMaximum)
{
    fillChannelWith("ecu.minus", 25, [](double seconds) { return -seconds * 25; });
    eChannelReader reader("ecu.minus");
    EXPECT_EQ(computeLapChannelSummary(1, kWholeLap, reader, Min), -549);
    EXPECT_EQ(computeLapChannelSummary(1, kWholeLap, reader, Max), -300);
}

TEST_F(SectionStatistics, DragColumnsTileTheRunAndAverageInReals)
{
    std::vector<double> counting(120);
    for (int i = 0; i < 120; ++i)
        counting[i] = i;
    fillChannel("ecu.minus", 20, counting, 1000);
    eChannelReader reader("ecu.minus");
    theLapTable.setSectionTimes({{{2750, 2850, kMissingTime}, {1, 2, 3}}});

    EXPECT_EQ(dragSectionChannelSummary(0, 0, Average, reader), 27);
    EXPECT_EQ(dragSectionChannelSummary(1, 0, Average, reader), 55.5);
    EXPECT_EQ(dragSectionChannelSummary(2, 0, Max, reader), std::nullopt);
}

TEST_F(SectionStatistics, OnlySamplesOfTheLapsOwnLogGiveAValue)
{
    addTestLog(5000);
    addTestLaps({0, 10, 2000, 4000});
    fillChannel("ecu.frame", 25, std::vector<double>(100, 7), 3000);
    frames.openByName("ecu.frame");

    EXPECT_EQ(computeLapChannelSummary(2, kWholeLap, frames, Average), std::nullopt);  // shorter than a frame
    EXPECT_EQ(computeLapChannelSummary(3, kWholeLap, frames, Max), std::nullopt);
    EXPECT_EQ(segmentChannelMax(0, 3, frames), std::nullopt);
    EXPECT_EQ(computeLapChannelSummary(4, kWholeLap, frames, Average), 7);
    EXPECT_EQ(computeLapChannelSummary(5, kWholeLap, frames, Average), std::nullopt);
    EXPECT_EQ(segmentChannelMax(4, 0, frames), std::nullopt);
}

}  // namespace
