#include "LapTesting.h"

#include "Engine/Laps/LogOrder.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

void addLogWithLaps(const std::vector<int>& boundaries)
{
    addTestLog(10000);
    addTestLaps(boundaries);
}

}  // namespace

TEST(LapEditing, InsertsMovesAndDeletesWithinOneLog)
{
    const std::pair<std::function<bool()>, eTickPairs> edits[] = {
        {[] { return insertLapStart(500); }, {{500, 1000}, {1000, 3000}, {3000, 6000}}},
        {[] { return insertLapStart(2000); }, {{1000, 2000}, {2000, 3000}, {3000, 6000}}},
        {[] { return insertLapStart(8000); }, {{1000, 3000}, {3000, 6000}, {6000, 8000}}},
        {[] { return moveLapStart(0, 0); }, {{0, 3000}, {3000, 6000}}},
        {[] { return moveLapStart(1, 2500); }, {{1000, 2500}, {2500, 6000}}},
        {[] { return moveLapEnd(0, 3500); }, {{1000, 3500}, {3500, 6000}}},
        {[] { return moveLapEnd(1, 10000); }, {{1000, 3000}, {3000, 10000}}},
        {[] { return deleteLapStart(0); }, {{3000, 6000}}},
        {[] { return deleteLapStart(1); }, {{1000, 6000}}},
        {[] { return deleteLapEnd(1); }, {{1000, 3000}}},
    };
    for (auto [edit, expected] : edits) {
        startProject();
        addLogWithLaps({1000, 3000, 6000});
        addLogWithLaps({0, 4000});
        const std::uint64_t revision = theLogStore.laps.revision();
        EXPECT_TRUE(edit());
        EXPECT_NE(theLogStore.laps.revision(), revision);
        expected.emplace_back(300000, 304000);
        EXPECT_EQ(lapTicks(), expected);
        EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::Edited);
        EXPECT_EQ(theLogStore.loadedFiles[1].lapSource, eLapSource::Device);
    }
}

TEST(LapEditing, RefusesEmptyAndOverlappingLaps)
{
    startProject();
    addLogWithLaps({1000, 3000, 6000});
    const std::uint64_t revision = theLogStore.laps.revision();
    for (const int tick : {-1, 1000, 3000, 6000, 10001, kNoCursor})
        EXPECT_FALSE(insertLapStart(tick)) << tick;
    for (const int tick : {1000, 500, 6000})
        EXPECT_FALSE(moveLapStart(1, tick)) << tick;
    EXPECT_FALSE(moveLapEnd(1, 10001));
    EXPECT_FALSE(deleteLapStart(2));
    EXPECT_EQ(lapTicks(), (eTickPairs{{1000, 3000}, {3000, 6000}}));
    EXPECT_EQ(theLogStore.laps.revision(), revision);
    EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::Device);

    // Laps with a gap between them, as drag runs have, move alone and must not overlap.
    addTestLaps({7000, 8000});
    EXPECT_FALSE(moveLapStart(2, 5000));
    EXPECT_FALSE(moveLapEnd(1, 7500));
    EXPECT_EQ(lapTicks(), (eTickPairs{{1000, 3000}, {3000, 6000}, {7000, 8000}}));
}

TEST(LapEditing, ExclusionsStayWithTheirLapsAndASnapshotRestoresEverything)
{
    startProject();
    const eDrive drive = {.firstCount = 4};
    addDrive(drive);
    theReferenceTrack.ensureForLaps();
    theExcludedRanges.excludeLap(2);
    theExcludedRanges.excludeOutLap(0);
    theLogStore.baseLapChosen = theLogStore.comparedLapChosen = true;
    theLogStore.compareLaps(2, 1, eXAxisMode::Time, false, eSpeedSource::Gps);
    theLogStore.setCurrentLapOffset(7);
    const eLapComparisonState comparison = theLogStore.lapComparisonState();
    const auto laps = theLogStore.laps;
    const eExcludedRanges exclusions = theExcludedRanges;
    const int time = theLapTable.sectionTimeAt(1, 1);
    const eLapSnapshot snapshot;

    ASSERT_TRUE(deleteLapStart(0));
    EXPECT_THAT(excludedLaps(), ElementsAre(1));
    EXPECT_EQ(theExcludedRanges.endAt(0), laps[1].startTick);
    EXPECT_EQ(theLogStore.lapComparisonState(), eLapComparisonState());
    placeStartLine(drive.mercatorAt(600));

    const std::uint64_t edited = theLogStore.laps.revision();
    snapshot.restore();
    EXPECT_EQ(theLogStore.laps, laps);
    EXPECT_NE(theLogStore.laps.revision(), edited);
    EXPECT_EQ(theExcludedRanges, exclusions);
    EXPECT_EQ(theLapDetector, eLapDetector());
    EXPECT_EQ(theLapTable.sectionTimeAt(1, 1), time);
    EXPECT_EQ(theLapTable.firstLapNumber(), 4);
    EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::Device);
    EXPECT_EQ(theLogStore.lapComparisonState(), comparison);
    EXPECT_EQ(theLogStore.currentLapOffset(), 7);
}

TEST(ExcludedRanges, LeaveTheRestOfAWindow)
{
    startProject();
    addLogWithLaps({1000, 3000, 6000, 8000});
    theExcludedRanges.excludeInLap(0);
    theExcludedRanges.excludeLap(0);
    theExcludedRanges.excludeLap(0);
    theExcludedRanges.excludeLap(3);
    theExcludedRanges.excludeOutLap(0);
    EXPECT_EQ(theExcludedRanges.count(), 3);
    EXPECT_EQ(theExcludedRanges.startAt(2), 8000);
    EXPECT_EQ(theExcludedRanges.startAt(3), -1);
    EXPECT_TRUE(theExcludedRanges.containsStep(149));
    EXPECT_FALSE(theExcludedRanges.containsStep(150));

    EXPECT_THAT(theExcludedRanges.keptStartsWithin(500, 12000), ElementsAre(3000, 10000));
    EXPECT_THAT(theExcludedRanges.keptEndsWithin(500, 12000), ElementsAre(8000, 12000));
    EXPECT_THAT(theExcludedRanges.keptEndsWithin(4000, 5000), ElementsAre(5000));
    EXPECT_THAT(theExcludedRanges.keptStartsWithin(500, 3000), IsEmpty());
}

TEST(LogOrder, TimesExclusionsAndCrossingsStayWithTheirLogs)
{
    startProject();
    theLapDetector.startPoint = eDrive().mercatorAt(0);
    addDrive({.laps = 2});
    theReferenceTrack.ensureForLaps();
    addDrive({.laps = 20, .speed = 25});
    addDrive({.laps = 3, .speed = 30});
    theExcludedRanges.excludeLap(1);
    theExcludedRanges.excludeLap(24);
    theExcludedRanges.excludeInLap(1);

    const auto expectConsistent = [] {
        for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
            const eLogLap& record = theLogStore.laps[lap];
            EXPECT_EQ(theLapTable.sectionTimeAt(lap, 3), record.duration() * kMillisecondsPerTick);
            EXPECT_THAT(theLapDetector.userLapStarts, testing::Contains(record.startTick));
            EXPECT_EQ(theExcludedRanges.containsTick(record.startTick), theExcludedRanges.contains(lap));
        }
        EXPECT_EQ(std::ssize(theLapDetector.userLapStarts), theLogStore.lapCount() + theLogStore.fileCount());
    };
    swapLogsWithLaps(0);
    expectConsistent();
    EXPECT_THAT(excludedLaps(), ElementsAre(21, 24));
    EXPECT_TRUE(theExcludedRanges.contains(eExclusionKind::InLap, 0));

    removeLogWithLaps(0);
    expectConsistent();
    EXPECT_THAT(excludedLaps(), ElementsAre(1, 4));
    EXPECT_EQ(theExcludedRanges.count(), 2);
}
