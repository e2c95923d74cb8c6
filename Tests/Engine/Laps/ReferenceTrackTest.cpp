#include "LapTesting.h"

#include "Engine/Base/Gzip.h"
#include "Engine/Laps/TrackFile.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A letter for each segment: straight, right or left.
std::string segmentTypes(const eTrackShape& track = theReferenceTrack)
{
    std::string letters;
    for (const eTrackSegment& segment : track.segments())
        letters += "SRL"[static_cast<int>(segment.type)];
    return letters;
}

void driveAndGenerate(const eDrive& drive)
{
    startProject();
    theReferenceTrack.clear();
    addDrive(drive);
    placeStartLine(drive.mercatorAt(0));
    theReferenceTrack.ensureForLaps();
}

void expectSectionsOfEveryLap(const eDrive& drive, double tolerance)
{
    EXPECT_THAT(excludedLaps(), IsEmpty());
    for (int lap = 0; lap < drive.laps; ++lap) {
        int sum = 0;
        for (int k = 0; k < std::ssize(drive.route); ++k) {
            EXPECT_NEAR(theLapTable.sectionDuration(lap, k) / 1000.0, drive.route[k].length / drive.speed, tolerance)
                << "lap " << lap << ", section " << k;
            sum += theLapTable.sectionDuration(lap, k);
        }
        EXPECT_EQ(sum, theLogStore.laps[lap].duration() * kMillisecondsPerTick);
    }
}

}  // namespace

TEST(ReferenceTrack, FindsAndTimesTheStraightsAndTurnsOfStadiumAndEight)
{
    for (const auto& [route, types] : {std::pair{stadiumRoute(), "SLSL"}, {figureOfEightRoute(), "SLSR"}}) {
        for (const eGpsPoint origin : {eGpsPoint{500'000'000, 100'000'000}, {-340'000'000, -585'000'000}}) {
            SCOPED_TRACE(testing::Message() << types << " at " << origin.latitude);
            const eDrive drive = {.route = route, .origin = origin};
            driveAndGenerate(drive);
            ASSERT_EQ(segmentTypes(), types);
            EXPECT_NEAR(theReferenceTrack.length(), routeLength(route), routeLength(route) / 100);
            EXPECT_EQ(theReferenceTrack.segments()[2].firstPoint, theReferenceTrack.segments()[1].lastPoint);
            expectSectionsOfEveryLap(drive, 0.5);

            ASSERT_EQ(theReferenceTrack.sectorCount(), 3);
            EXPECT_EQ(theLapTable.sectorDuration(1, 0) + theLapTable.sectorDuration(1, 1) +
                          theLapTable.sectorDuration(1, 2),
                      theLapTable.sectionTimeAt(1, 99));
        }
    }
}

TEST(ReferenceTrack, IsNotLengthenedOrChoppedUpByNoise)
{
    // And a wild fix, 300 m off, every 6.3 s.
    const eDrive drive = {.laps = 10,
                          .noise = 1,
                          .isBlind = [](double seconds) { return std::fmod(seconds, 17) > 16; },
                          .swerve = [](double seconds) { return std::fmod(seconds + 0.05, 6.3) < 0.1 ? 300.0 : 0; }};
    driveAndGenerate(drive);
    for (int lap = 1; lap <= drive.laps; ++lap) {
        SCOPED_TRACE(lap);
        ASSERT_TRUE(theReferenceTrack.generateFromLap(lap, 0.3F, 80));
        theLapTable.rebuildSectionTimes();
        ASSERT_EQ(segmentTypes(), "SLSL");
        EXPECT_NEAR(theReferenceTrack.length(), 914, 9);
        expectSectionsOfEveryLap(drive, 1.2);
    }
}

TEST(ReferenceTrack, FollowsTheRulesForTurnsAndShortStraights)
{
    startProject(eProjectType::Rally);
    addDrive({.route = {{100}, leftTurn(40, 90), {60}, leftTurn(40, 90), {60}, rightTurn(40, 90), {100}}, .laps = 1});
    const auto typesWith = [](float lateralG, float minStraight) {
        return theReferenceTrack.generateFromLap(0, lateralG, minStraight, true) ? segmentTypes() : "none";
    };
    EXPECT_EQ(typesWith(0.3F, 30), "SLSLSRS");
    EXPECT_EQ(typesWith(0.3F, 80), "SLRS");
    EXPECT_NEAR(theReferenceTrack.segments()[2].length, 30 + 62.8, 8) << "takes half of the straight before it";
    EXPECT_EQ(typesWith(0.3F, 250), "LR");
    EXPECT_EQ(typesWith(1.5F, 80), "S");
    EXPECT_EQ(theReferenceTrack.sectorCount(), 1);
}

TEST(ReferenceTrack, KeepsAStraightThatTheStartLineCutsIntoTwoShortOnes)
{
    driveAndGenerate({.route = {{70}, leftTurn(50, 180), {140}, leftTurn(50, 180), {70}}});
    EXPECT_EQ(segmentTypes(), "SLSLS");
}

TEST(ReferenceTrack, TakesDisplayedLapNumbersAndStaysAsItWasWithTooLittleGps)
{
    startProject();
    addDrive({.isBlind = [](double seconds) { return seconds > 55 && seconds < 90; }, .firstCount = 4});
    ASSERT_TRUE(theReferenceTrack.generateFromLap(5, 0.3F, 80));
    const eTrackShape before = theReferenceTrack;
    for (const int lap : {-1, 0, 4, 6, 8})
        EXPECT_FALSE(theReferenceTrack.generateFromLap(lap, 1.5F, 80)) << lap;
    EXPECT_EQ(before, theReferenceTrack);
    EXPECT_TRUE(theReferenceTrack.generateFromLap(7, 0.3F, 80));

    // Without lines a rally log is one stage, 0, of which the receiver may have missed the first half minute.
    startProject(eProjectType::Rally);
    addDrive({.laps = 1, .lead = 500, .isBlind = [](double seconds) { return seconds < 30; }});
    ASSERT_EQ(theLogStore.lapCount(), 1);
    EXPECT_TRUE(theReferenceTrack.generateFromLap(0, 0.3F, 80, true));
}

TEST(ReferenceTrack, IsKeptOnlyForLapsThatFollowIt)
{
    driveAndGenerate({});
    theLapDetector = {};
    theReferenceTrack.splitSegment(0);
    const auto afterOpening = [](const eDrive& drive) {
        startProject();
        addDrive(drive);
        theReferenceTrack.ensureForLaps();
        EXPECT_THAT(excludedLaps(), IsEmpty());
        return segmentTypes();
    };
    EXPECT_EQ(afterOpening({.speed = 25, .noise = 1}), "SSLSL");
    EXPECT_EQ(afterOpening({.route = figureOfEightRoute()}), "SLSR");
    EXPECT_EQ(afterOpening({.firstCount = -1}), "");
    EXPECT_FALSE(theLapTable.hasSectionTimes());
}

TEST(SectionTimes, AreNotConfusedByHairpinsWhoseLegsLieWithinTheirLines)
{
    startProject(eProjectType::Rally);
    const eRoute zigzag = {{200}, leftTurn(5, 180), {200}, rightTurn(5, 180), {200}, leftTurn(5, 180), {200}};
    addDrive({.route = zigzag, .laps = 1, .lead = 0, .speed = 8});
    ASSERT_TRUE(theReferenceTrack.generateFromLap(0, 0.3F, 80, true));
    ASSERT_EQ(segmentTypes(), "SLSRSLS");

    // One boundary, on the third leg; the first leg passes its line the same way, 20 m beside it.
    theReferenceTrack.splitSegment(4);
    for (const int segment : {5, 5, 0, 0, 0, 0})
        theReferenceTrack.joinWithNext(segment);
    ASSERT_EQ(theReferenceTrack.segmentCount(), 2);
    addDrive({.route = zigzag, .laps = 1, .lead = 0, .speed = 8, .swerve = [](double) { return 12.0; }});
    for (const int stage : {0, 1})
        EXPECT_NEAR(theLapTable.sectionTimeAt(stage, 0) / 1000.0, (500 + 31.4) / 8, 0.5);
}

TEST(SectionTimes, AreTakenAtTheApexOfATightHairpin)
{
    startProject(eProjectType::Rally);
    addDrive({.route = {{100}, leftTurn(4, 180), {100}}, .laps = 1, .lead = 0, .speed = 6});
    ASSERT_TRUE(theReferenceTrack.generateFromLap(0, 0.3F, 80, true));
    ASSERT_TRUE(theReferenceTrack.splitSegment(1));
    theLapTable.rebuildSectionTimes();
    EXPECT_THAT(excludedLaps(), IsEmpty());
    EXPECT_NEAR(theLapTable.sectionTimeAt(0, 1) / 1000.0, (100 + 6.3) / 6, 0.3);
}

TEST(SectionTimes, AMissedBoundaryExcludesTheLapUntilTheTrackChanges)
{
    driveAndGenerate({.laps = 1});
    addDrive({.swerve = [](double seconds) { return seconds > 62 && seconds < 68 ? -40.0 : 0.0; }});
    theExcludedRanges.excludeLap(3);
    theExcludedRanges.excludeOutLap(0);
    EXPECT_THAT(excludedLaps(), ElementsAre(2, 3));
    EXPECT_EQ(theLapTable.sectionDuration(2, 0), kMissingTime);
    EXPECT_EQ(theLapTable.sectionDuration(2, 1), kMissingTime);
    // The swerve leaves fewer fixes around that lap's third boundary, which may move it across a millisecond.
    EXPECT_NEAR(theLapTable.sectionDuration(2, 2), theLapTable.sectionDuration(1, 2), 1);

    theReferenceTrack.joinWithNext(0);
    theLapTable.rebuildSectionTimes();
    EXPECT_THAT(excludedLaps(), ElementsAre(3));

    theExclusionResetFlag = true;
    theLapTable.rebuildSectionTimes();
    EXPECT_THAT(excludedLaps(), IsEmpty());
    EXPECT_TRUE(theExcludedRanges.contains(eExclusionKind::OutLap, 0));
    EXPECT_FALSE(theExclusionResetFlag);
}

TEST(SectionTimes, HaveAValueForEveryQuestion)
{
    driveAndGenerate({});
    theLapTable.setSectionTimes({{{1000, 3000, 3500, 5000}, {}}});
    EXPECT_EQ(theLapTable.sectionTimeAt(0, -1), 5000);
    for (const int lap : {1, 2, 3, -1})
        EXPECT_EQ(theLapTable.sectionTimeAt(lap, 0), kMissingTime) << lap;
    for (const auto& [ticks, section] : {std::pair{-1, -1}, {0, 0}, {499, 0}, {500, 1}, {2499, 3}, {2500, -1}})
        EXPECT_EQ(sectionIndexAtLapTime(ticks), section) << ticks;
    theLapTable.clearFiles();
    EXPECT_EQ(theLapTable.sectionTimeAt(0, 0), 0);
}

TEST(TrackEditing, KeepsSegmentsAndSectorsTogether)
{
    driveAndGenerate({});
    eTrackShape track = theReferenceTrack;
    ASSERT_THAT(track.sectorEnds(), ElementsAre(0, 2, 3));

    EXPECT_TRUE(track.splitSegment(0));
    EXPECT_NEAR(track.segments()[0].length, track.segments()[1].length, 2.1);
    EXPECT_THAT(track.sectorEnds(), ElementsAre(1, 3, 4));
    EXPECT_TRUE(track.setSegmentType(1, eSegmentType::TurnRight));
    EXPECT_EQ(segmentTypes(track), "SRLSL");
    EXPECT_TRUE(track.joinWithNext(0));

    EXPECT_FALSE(track.splitSegment(1, track.segments()[1].firstPoint));
    EXPECT_FALSE(track.joinWithNext(3));
    EXPECT_FALSE(track.setSectorEnd(3, false));
    EXPECT_FALSE(track.setSegmentType(4, eSegmentType::Straight));
    EXPECT_EQ(track, theReferenceTrack);

    EXPECT_TRUE(track.joinWithNext(2));
    EXPECT_THAT(track.sectorEnds(), ElementsAre(0, 2));
    EXPECT_TRUE(track.setSectorEnd(1, true));
    EXPECT_TRUE(track.setSectorEnd(0, false));
    EXPECT_EQ(track.sectorFirstPoint(1), track.segments()[2].firstPoint);
    EXPECT_NEAR(track.length(), theReferenceTrack.length(), 1e-9);
}

TEST(TrackFile, GivesTheIdenticalTrackBack)
{
    driveAndGenerate({.route = figureOfEightRoute(), .origin = {-340'000'000, -585'000'000}});
    theReferenceTrack.rules = {0.45F, 61.3F};
    theReferenceTrack.mapBox = {{-1.0 / 3, 2e6}, 30.1, 40};
    const eReferenceTrack saved = theReferenceTrack;
    const wxString path = sandbox().path("eight.vdxreftrack");
    ASSERT_TRUE(saved.save(path));
    EXPECT_TRUE(isGzip(asBytes(fileContent(path))));

    theReferenceTrack = {};
    ASSERT_TRUE(theReferenceTrack.load(path));
    EXPECT_EQ(theReferenceTrack, saved);
    EXPECT_EQ(theReferenceTrack.rules, saved.rules);
    EXPECT_EQ(theReferenceTrack.mapBox, saved.mapBox);
    EXPECT_EQ(theReferenceTrack.wizardLap, saved.wizardLap);

    EXPECT_FALSE(saved.save(sandbox().path("no/folder.vdxreftrack")));
    EXPECT_EQ(sandbox().user.messages.size(), 1U);
}

TEST(TrackFile, ADamagedOneIsReportedAndKeepsTheCurrentTrack)
{
    driveAndGenerate({});
    const eTrackShape before = theReferenceTrack;
    ASSERT_TRUE(theReferenceTrack.save(sandbox().path("good")));
    const std::string good = fileContent(sandbox().path("good"));
    std::string wrongChecksum = good;
    wrongChecksum[good.size() - 6] ^= 1;

    const auto xml = [](const std::string& version, const std::string& points, const std::string& segment) {
        return "<referenceTrack version='" + version + "'><points>" + points + "</points><segments><segment " +
               segment + "/></segments></referenceTrack>";
    };
    const std::string sound = "lastPoint='1' type='2' endsSector='1'";
    ASSERT_TRUE(parseTrackXml(asBytes(xml("1", "1 2 3 4", sound))));
    for (const std::string& content :
         {std::string(), good.substr(0, good.size() - 3), wrongChecksum, std::string("<metadata version='1'/>"),
          xml("2", "1 2 3 4", sound), xml("1", "1 2 3", sound), xml("1", "1 2 x 4", sound), xml("1", "", sound),
          xml("1", "1 2 3 4 5 6", sound), xml("1", "1 2 3 4", "lastPoint='1' type='3' endsSector='1'"),
          xml("1", "1 2 3 4", "lastPoint='1' type='0'")}) {
        sandbox().user.messages.clear();
        EXPECT_FALSE(theReferenceTrack.load(sandbox().write("bad", content))) << content;
        EXPECT_EQ(sandbox().user.messages.size(), 1U);
        EXPECT_EQ(before, theReferenceTrack);
    }
}
