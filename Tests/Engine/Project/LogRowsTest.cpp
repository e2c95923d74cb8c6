#include "Engine/Project/LogRows.h"
#include "Engine/Laps/LapTimeText.h"
#include "Engine/Project/LapChoice.h"
#include "ProjectFixture.h"

using LogRows = ProjectFixture;
using testing::ElementsAre;

TEST_F(LogRows, ListEachLogsLapsWithTheBestOneThatCounts)
{
    doSomeWork();
    const int fastest = theLapTable.bestLapOfFile(0).value().lap;
    toggleExclusion(eExclusionKind::Lap, fastest);
    toggleExclusion(eExclusionKind::OutLap, 0);

    std::vector<std::string> labels;
    std::vector<int> ticksOfLog(2);
    for (const eLogRow& row : listLogRows()) {
        labels.push_back(toUtf8(row.label));
        ticksOfLog[row.file] += parseLapTime(row.time).value_or(0);
        EXPECT_EQ(row.isExcluded, row.lap == fastest || row.lap == 3) << row.label;
        if (row.file == 0)
            EXPECT_EQ(row.isBest, row.lap == 1 - fastest) << row.label;
    }
    EXPECT_THAT(labels, ElementsAre("A: a.vdxlog", "Out lap", "Lap 1", "Lap 2", "In lap", "B: b.vdxlog", "Out lap",
                                    "Lap 1", "Lap 2", "Lap 3", "In lap"));
    EXPECT_THAT(ticksOfLog, ElementsAre(theLapTable.span(0).length(), theLapTable.span(1).length()));
}

TEST_F(LogRows, BookmarksAreInTimeOrderWithTheirLogAndLap)
{
    doSomeWork();
    theLogStore.addBookmark({.start = theLapTable.span(1).startTick + 750, .end = theLapTable.span(1).startTick + 751});
    theLogStore.addBookmark({.start = theLapTable.span(0).endTick - 1, .end = theLapTable.span(0).endTick});

    const std::vector<eBookmarkRow> rows = listBookmarkRows();
    std::vector<wxString> places;
    for (const eBookmarkRow& row : rows)
        places.push_back(wxString() << row.index << ' ' << row.log << ' ' << row.lap);
    ASSERT_THAT(places, ElementsAre("0 A 2", "3 A In", "2 B Out", "1 B 3"));
    EXPECT_EQ(rows[2].time + " " + rows[2].duration, "1.500 0.002");
}

TEST_F(LogRows, TheComparisonLastsWhileBothRolesAreGiven)
{
    doSomeWork();
    toggleLapRole(4, eLapRole::Compared);
    EXPECT_FALSE(theLogStore.lapComparisonActive);
    toggleLapRole(1, eLapRole::Base);
    EXPECT_TRUE(theLogStore.lapComparisonActive);
    EXPECT_NEAR(physicalValueAt("cl.timeSlip", theLogStore.laps[4].endTick - 1),
                ticksToSeconds(theLogStore.laps[4].duration() - theLogStore.laps[1].duration()), 0.05);

    theLogStore.setCurrentLapOffset(50);
    toggleLapRole(2, eLapRole::Compared);
    EXPECT_TRUE(theLogStore.lapComparisonActive);
    EXPECT_FALSE(lapHasRole(4, eLapRole::Compared));
    EXPECT_EQ(theLogStore.laps[4].alignOffset, 0);

    theLogStore.endLapComparison();  // as a lap edit does
    EXPECT_FALSE(lapHasRole(2, eLapRole::Compared));
    toggleLapRole(2, eLapRole::Compared);
    EXPECT_TRUE(theLogStore.lapComparisonActive);

    toggleLapRole(1, eLapRole::Base);
    EXPECT_FALSE(theLogStore.lapComparisonActive);
    EXPECT_TRUE(lapHasRole(2, eLapRole::Compared));
}
