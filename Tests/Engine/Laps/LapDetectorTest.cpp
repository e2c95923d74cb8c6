#include "LapTesting.h"

#include "Engine/Track/Path.h"
#include "Engine/Track/Projection.h"

using testing::ElementsAre;

TEST(DeviceLaps, RunFromOneChangeOfTheCounterToTheNextWithinEachLog)
{
    startProject();
    for (const std::vector<double>& counter :
         {std::vector<double>{4, 4, 5, 5, 5, 6, 7, 7}, {0, 1, 1, 2}, {9, 10}, {}}) {
        const int start = addTestLog(5000);
        fillChannel("vdx.track.lap", 1, counter);
        detectLapsForDesktop(start, theLogStore.tickCount);
        theLapTable.appendFile(start, start > 0);
    }
    EXPECT_EQ(lapTicks(), (eTickPairs{{1000, 2500}, {2500, 3000}, {300500, 301500}}));
    EXPECT_EQ(theLapTable.lapNumberOfLap(1), 5);
    EXPECT_EQ(theLapTable.lapNumberOfLap(2), 0);
    EXPECT_EQ(theLapTable.lapRowCount(), 3 + 4 + 9);
    EXPECT_EQ(theLapTable.lastFileEndStep(), 905000 / 20);

    EXPECT_EQ(theLapTable.bestLapOfFile(0)->milliseconds, 1000);
    theExcludedRanges.excludeLap(1);
    EXPECT_EQ(theLapTable.bestLapOfFile(0)->lap, 0);
    EXPECT_FALSE(theLapTable.bestLapOfFile(2));
}

TEST(StartLine, TimesLapsToAHundredthAnywhereOnEarthAndOnAnyTrack)
{
    const eGpsPoint origins[] = {
        {500'000'000, 100'000'000}, {-340'000'000, -585'000'000}, {-3000, -5000}, {690'000'000, 1'799'990'000}};
    for (const eRoute& route : {stadiumRoute(), figureOfEightRoute()}) {
        for (const eGpsPoint origin : origins) {
            // At 25 Hz the logger repeats the receiver's ten fixes a second.
            for (const int hertz : {10, 25}) {
                SCOPED_TRACE(testing::Message() << routeLength(route) << " m at " << origin.latitude << ", " << hertz);
                startProject();
                const eDrive drive = {.route = route, .laps = 5, .origin = origin, .hertz = hertz, .firstCount = 7};
                addDrive(drive);
                placeStartLine(drive.mercatorAt(0));
                expectLaps(5, drive.lapSeconds(), 0.01);
                EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::StartLine);
                EXPECT_EQ(theLapTable.firstLapNumber(), 0);
            }
        }
    }
    EXPECT_NEAR(eDrive().lapSeconds(), 45.71, 0.005);
}

TEST(StartLine, LosesAndDoublesNoLapUnderNoiseAndDropouts)
{
    // The last line lies on the crossroads of the eight.
    const std::pair<eRoute, double> lines[] = {
        {stadiumRoute(), 0}, {stadiumRoute(), 380}, {figureOfEightRoute(), 0}, {figureOfEightRoute(), 100}};
    for (const auto& [route, distance] : lines) {
        SCOPED_TRACE(testing::Message() << routeLength(route) << " m, line at " << distance);
        startProject();
        const eDrive drive = {.route = route,
                              .laps = 40,
                              .lead = distance + 60,
                              .origin = {-340'000'000, -585'000'000},
                              .noise = 1,
                              .isBlind = [](double seconds) { return std::fmod(seconds, 11.3) > 7.3; }};
        addDrive(drive);
        placeStartLine(drive.mercatorAt(distance));
        expectLaps(40, drive.lapSeconds(), 0.6);
    }
}

TEST(StartLine, IsAsWideInTrueMetresFarNorthAndCanBeMissed)
{
    startProject();
    const eDrive drive = {.origin = {650'000'000, 250'000'000}, .swerve = [](double) { return 9.0; }};
    addDrive(drive);
    const eTickPairs deviceLaps = lapTicks();
    const eLapBroadcasts broadcasts;

    placeStartLine(drive.mercatorAt(50));
    EXPECT_EQ(theLapDetector.userLapStarts.size(), 4U);
    EXPECT_EQ(theLapDetector.lapIndexAt(0), 0);
    EXPECT_EQ(theLapDetector.lapIndexAt(theLogStore.laps[1].startTick / kTicksPerFrame + 1), 2);
    EXPECT_EQ(broadcasts.count, 1);

    theLapDetector.lineWidth = 15;
    theLapDetector.detectLaps();
    EXPECT_FALSE(theLapDetector.hasUserLapStarts());
    EXPECT_EQ(lapTicks(), deviceLaps);
    EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::Device);
}

TEST(StartLine, PersistsWithItsDirectionForLogsAddedLater)
{
    startProject();
    const eDrive drive = {.firstCount = -1};
    addDrive(drive);
    placeStartLine(drive.mercatorAt(50));
    addDrive({.laps = 2, .speed = 25, .firstCount = -1});
    addDrive({.laps = -3, .lead = -101, .speed = -20, .firstCount = -1});  // the wrong way round
    EXPECT_THAT((std::vector{theLapTable.lapCount(0), theLapTable.lapCount(1), theLapTable.lapCount(2)}),
                ElementsAre(3, 2, 0));

    detectDeviceLaps();
    EXPECT_EQ(countSourceLaps(), 0);
    EXPECT_FALSE(theLapDetector.hasUserLapStarts());
}

TEST(StartLine, CanBeTakenFromTheReferenceTrack)
{
    startProject();
    addDrive({});
    theReferenceTrack.ensureForLaps();
    addDrive({.firstCount = -1});
    theLapDetector.detectLaps(true);
    expectLaps(6, eDrive().lapSeconds(), 0.01);
    EXPECT_THAT(excludedLaps(), ElementsAre());
}

TEST(StartLine, SkipsPositionsThatTheStatusDisowns)
{
    startProject();
    const auto lost = [](double seconds) { return seconds > 52 && seconds < 54; };
    const eDrive drive = {.swerve = [&](double seconds) { return lost(seconds) ? 15.0 : 0.0; }};
    addDrive(drive);
    fillChannelWith("gps.status", 10, [&](double seconds) { return lost(seconds) ? 0 : 3; });
    placeStartLine(drive.mercatorAt(50));
    expectLaps(3, drive.lapSeconds(), 0.01);
}

TEST(Crossings, CountOncePerPassageForwardsAndNotWithinTenSeconds)
{
    const auto startsOf = [](const std::vector<double>& eastEverySecond) {
        ePath path;
        for (const double east : eastEverySecond)
            path.push_back({static_cast<int>(path.size()) * kTicksPerSecond, {east, 1}});
        return findLapStarts(path, {{}, {1, 0}, 20});
    };
    EXPECT_THAT(startsOf({-30, -10, 30}), ElementsAre(625));
    EXPECT_THAT(startsOf({30, 10, -1, 1, -10, -30}), ElementsAre()) << "reversing, with jitter";
    EXPECT_THAT(startsOf({-20, 3, -8}), ElementsAre()) << "over the line and back";
    EXPECT_THAT(startsOf({-20, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, 20}), ElementsAre(6750)) << "waiting";
    EXPECT_THAT(startsOf({-20, 20, -20, 20, 20, 20, 20, 20, 20, 20, -20, 20}), ElementsAre(250, 5250));
}

TEST(Rally, StagesRunFromStartToFinishOrAreTheWholeLog)
{
    startProject(eProjectType::Rally);
    const eDrive drive;
    addDrive(drive);
    EXPECT_EQ(lapTicks(), (eTickPairs{{0, theLogStore.tickCount}}));
    EXPECT_EQ(countSourceLaps(), 0);

    theLapDetector.finishPoint = drive.mercatorAt(650);
    placeStartLine(drive.mercatorAt(50));
    expectLaps(3, 30, 0.01);  // the fourth start has no finish
    EXPECT_EQ(countSourceLaps(), 3);
}

TEST(Rally, AStageFromAStandingStartBeginsWhenTheCarMovesOff)
{
    // 1 m before the line for 20 s, then 5 m/s² up to 30 m/s. The receiver holds the position until the car is
    // past the line, as many do while the speed is low.
    const auto metresAt = [](double seconds) {
        const double moving = std::max(0.0, seconds - 20);
        return -1 + (moving < 6 ? 2.5 * moving * moving : 90 + 30 * (moving - 6));
    };
    const eLocalFrame frame(eGpsPoint{500'000'000, 100'000'000});
    const auto fixAt = [&](double seconds) {
        return frame.toGps({seconds <= 20.6 + 1e-6 ? -1 : metresAt(seconds), 0});
    };
    const auto mercatorAt = [&](double metres) {
        const eGpsPoint position = frame.toGps({metres, 0});
        return latLonToMercator(position.longitude, position.latitude);
    };
    startProject(eProjectType::Rally);
    addTestLog(70 * kTicksPerSecond);
    fillChannelWith("gps.latitude", 10, [&](double seconds) { return fixAt(seconds).latitude; });
    fillChannelWith("gps.longitude", 10, [&](double seconds) { return fixAt(seconds).longitude; });
    theLapDetector.finishPoint = mercatorAt(1000);
    placeStartLine(mercatorAt(0));

    const double start = 20 + std::sqrt(1 / 2.5);
    const double finish = 26 + (1000 - metresAt(26)) / 30;
    ASSERT_EQ(theLogStore.lapCount(), 1);
    EXPECT_NEAR(ticksToSeconds(theLogStore.laps[0].startTick), start, 0.06);
    EXPECT_NEAR(ticksToSeconds(theLogStore.laps[0].duration()), finish - start, 0.06);
}

TEST(Dyno, EachLogIsOneRunWhateverTheLine)
{
    startProject(eProjectType::Dyno);
    theLapDetector.startPoint = eDrive().mercatorAt(0);
    addDrive({});
    addSpeedLog(10, 25, [](double seconds) { return seconds; });
    EXPECT_EQ(lapTicks(), (eTickPairs{{0, theLapTable.span(0).endTick}, {300000, 305000}}));
}

TEST(Drag, SplitsOfAnEvenLaunchAtAnyRateAndPhase)
{
    const double splits[] = {2.705, 3.638, 2.627, 2.071, 1.644};
    for (const int hertz : {10, 25, 100}) {
        for (const double launch : {3.0, 3.03, 3.09}) {
            SCOPED_TRACE(testing::Message() << hertz << " Hz, off at " << launch);
            startProject(eProjectType::Drag);
            addSpeedLog(20, hertz, [&](double seconds) { return std::max(0.0, 5 * (seconds - launch)); });
            ASSERT_EQ(theLogStore.lapCount(), 1);
            EXPECT_TRUE(theLogStore.laps[0].complete);
            for (int k = 0; k < 5; ++k)
                EXPECT_NEAR(theLapTable.sectionDuration(0, k) / 1000.0, splits[k], 0.02);
            EXPECT_EQ(theLapTable.sectionTimeAt(0, 4), theLogStore.laps[0].duration() * kMillisecondsPerTick);
        }
    }
}

TEST(Drag, ASpeedLostForAMomentNeitherEndsTheRunNorShortensIt)
{
    // A receiver that loses its fix may give 0 for a sample or two, a stop that no car could brake to or launch from.
    const double splits[] = {2.705, 3.638, 2.627, 2.071, 1.644};
    for (const int hertz : {10, 25}) {
        for (const double lostAt : {6.0, 12.0}) {
            for (const int lostSamples : {1, 2}) {
                SCOPED_TRACE(testing::Message() << hertz << " Hz, " << lostSamples << " lost at " << lostAt);
                startProject(eProjectType::Drag);
                addSpeedLog(20, hertz, [&](double seconds) {
                    const bool lost = seconds >= lostAt && seconds < lostAt + (lostSamples - 0.5) / hertz;
                    return lost ? 0.0 : std::max(0.0, 5 * (seconds - 3));
                });
                ASSERT_EQ(theLogStore.lapCount(), 1);
                EXPECT_TRUE(theLogStore.laps[0].complete);
                for (int k = 0; k < 5; ++k)
                    EXPECT_NEAR(theLapTable.sectionDuration(0, k) / 1000.0, splits[k], 0.02);
            }
        }
    }
}

TEST(Drag, AShortRunCountsWithMissingTimesAndStagingDoesNot)
{
    startProject(eProjectType::Drag);
    const auto peak = [](double seconds, double at, double speed, double slope) {
        return std::max(0.0, speed - slope * std::abs(seconds - at));
    };
    // Two metres of creeping, 250 m to a stop, a full run, and 20 m of a run given up.
    addSpeedLog(85, 25, [&](double t) {
        return peak(t, 3, 1, 0.5) + peak(t, 20, 25, 2.5) + peak(t, 55, 75, 5) + peak(t, 76, 10, 5);
    });
    ASSERT_EQ(theLogStore.lapCount(), 3);
    EXPECT_NEAR(theLogStore.laps[0].startTick, 5000, 5);
    EXPECT_NEAR(theLogStore.laps[0].endTick, 15000, 70);
    EXPECT_FALSE(theLogStore.laps[0].complete);
    EXPECT_GT(theLapTable.sectionDuration(0, 2), 0);
    EXPECT_EQ(theLapTable.sectionDuration(0, 3), kMissingTime);
    EXPECT_EQ(theLapTable.sectionTimeAt(0, 4), kMissingTime);
    EXPECT_EQ(theExcludedRanges.count(), 0);
    EXPECT_EQ(theLapTable.bestLapOfFile(0)->lap, 1);
}
