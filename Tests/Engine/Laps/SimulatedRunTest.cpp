// The lap model on real log files, of a car that brakes, corners and stops.
#include "LapTesting.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Track/Projection.h"
#include "Support/Logs/SimulatedLog.h"

namespace {

eSimulatedRun loadRun(const eSimulation& simulation, bool append = false)
{
    theDesktopType = simulation.type;
    if (!append)
        theLogMap.loadProjectDef();
    eSimulatedRun run = writeSimulatedLog(sandbox().path("run.vdxlog"), simulation);
    wxString error;
    EXPECT_TRUE(openLogFile(run.path, error, append)) << error;
    const eLogFileSpan log = theLogStore.loadedFiles.back().span;
    detectLapsForDesktop(log.startTick, log.endTick);
    theLapTable.appendFile(log.startTick, append);
    return run;
}

ePlanePoint mercatorOf(const eSimulatedRun::eCrossing& crossing)
{
    return latLonToMercator(roundToInt(crossing.position.longitude * kGpsUnitsPerDegree),
                            roundToInt(crossing.position.latitude * kGpsUnitsPerDegree));
}

void expectTrueTimes(const eSimulatedRun& run, double tolerance)
{
    ASSERT_EQ(theLogStore.laps.size() + 1, run.crossings.size());
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        EXPECT_NEAR(ticksToSeconds(theLogStore.laps[lap].duration()),
                    run.crossings[lap + 1].time - run.crossings[lap].time, tolerance);
    }
}

}  // namespace

TEST(SimulatedRun, CircuitLapsByCounterAndLineFollowOneTrack)
{
    const eSimulatedRun run = loadRun({.laps = 4});
    expectTrueTimes(run, 0.04);
    theReferenceTrack.ensureForLaps();
    EXPECT_NEAR(theReferenceTrack.length(), run.courseLength, run.courseLength / 100);
    EXPECT_THAT(theReferenceTrack.segmentCount(), testing::AllOf(testing::Ge(10), testing::Le(21)));

    placeStartLine(mercatorOf(run.crossings[0]));
    expectTrueTimes(run, 0.04);
    loadRun({.laps = 4, .seed = 2}, true);
    EXPECT_EQ(theLogStore.lapCount(), 8);
    EXPECT_THAT(excludedLaps(), testing::IsEmpty());
}

TEST(SimulatedRun, RallyStageWithAndWithoutLines)
{
    const eSimulatedRun run = loadRun({.type = eProjectType::Rally});
    ASSERT_TRUE(theReferenceTrack.generateFromLap(0, 0.3F, 80, true));
    EXPECT_NEAR(theReferenceTrack.length(), run.distance, run.distance / 50);

    theLapDetector.finishPoint = mercatorOf(run.crossings[1]);
    placeStartLine(mercatorOf(run.crossings[0]));
    expectTrueTimes(run, 0.3);
    ASSERT_TRUE(theReferenceTrack.generateFromLap(1, 0.3F, 80));
    theLapTable.rebuildSectionTimes();
    EXPECT_THAT(excludedLaps(), testing::IsEmpty());
}

TEST(SimulatedRun, DragRunIsOneAndComplete)
{
    loadRun({.type = eProjectType::Drag});
    ASSERT_EQ(theLogStore.lapCount(), 1);
    EXPECT_TRUE(theLogStore.laps[0].complete);
    EXPECT_NEAR(theLogStore.lapDistance(0), 402336, 8000);
}
