#include "Engine/Analysis/LapValues.h"

#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"
#include "Support/TestDrives.h"

#include <gtest/gtest.h>

namespace {

using eSeries = std::vector<std::vector<eLapValue>>;

TEST(LapValues, LapsKeepTheirPositionsInEveryMode)
{
    declareChannels({{.name = "ecu.clt"}});
    addTestLog(10'000);
    addTestLaps({0, 2000, 2500, 4000});
    fillChannelWith("ecu.clt", 25, [](double seconds) { return seconds < 5 ? -20 : -10; });
    addTestLog(1000);
    addTestLog(10'000);
    addTestLaps({0, 2500, 5500});
    theLogStore.loadedFiles[0].span.firstLapNumber = 4;
    theExcludedRanges.excludeLap(1);

    EXPECT_EQ(computeLapValues({}, {}).series, (eSeries{{{1, 4}, {3, 3}}, {}, {{4, 5}, {5, 6}}}));

    const eLapValues relative = computeLapValues({}, {.compare = true, .relative = true});
    EXPECT_EQ(relative.series, (eSeries{{{5, 1}, {7, 0}}, {}, {{1, 2}, {2, 3}}}));
    EXPECT_EQ(relative.best, 3);
    EXPECT_EQ(relative.worst, 6);

    // The last log lacks the channel.
    const eLapValues hottest = computeLapValues({false, eChannelRef::fromName("ecu.clt"), eSummaryParameter::Max}, {});
    EXPECT_EQ(hottest.series, (eSeries{{{1, -20}, {3, -10}}, {}, {}}));
}

TEST(LapValues, TimesComeFromTheTrackAndAMissingOneGivesNoPoint)
{
    declareDriveChannels();
    addDrive({.laps = 2});
    theReferenceTrack.setShape(
        eTrackShape::make({{0, 0}, {0, 100}, {0, 200}}, {{0, 1}, {1, 2}}, {0, 1}).value_or(eTrackShape()));
    theLapTable.setSectionTimes({{{20'000, 45'500}, {21'000, kMissingTime}}});

    EXPECT_EQ(computeLapValues({}, {}).series, (eSeries{{{1, 45.5}}}));
    EXPECT_EQ(computeLapValues({}, {.focusedSector = 0}).series, (eSeries{{{1, 20}, {2, 21}}}));
    EXPECT_EQ(computeLapValues({}, {.focusedSector = 1}).worst, 25.5);
}

}  // namespace
