#include "ProjectFixture.h"

#include "Engine/Laps/LapDetector.h"
#include "Engine/Track/Projection.h"

using OpenLog = ProjectFixture;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(OpenLog, RefusalsAndReaderErrorsLeaveTheLoadedLogs)
{
    ASSERT_TRUE(openLog(writeLog("Race/Morning/a.vdxlog")));

    EXPECT_EQ(openLog(writeLog("Copy/Race/Morning/a.vdxlog")).error, "You're trying to load a.vdxlog another time");
    EXPECT_EQ(openLog(path("c.zornlog")).error,
              "Currently you can't work on files from different devices. To load c.zornlog clear the data first.");
    const eOpenLogResult cut = openLog(sandbox().write("cut.vdxlog", "VD"));
    EXPECT_FALSE(cut);
    EXPECT_NE(cut.error, "");

    EXPECT_TRUE(openLog(writeLog("Race/Afternoon/a.vdxlog")));
    EXPECT_TRUE(openLog(writeLog("B.VDXLOG")));
    EXPECT_EQ(logNamesText(), "a.vdxlog, a.vdxlog, B.VDXLOG");
    EXPECT_THAT(takeMessages(), ElementsAre());
}

TEST_F(OpenLog, ClearingWritesSideFilesWhichOnlyBatchUseIgnores)
{
    doSomeWork();
    const std::string second = describeLog(1);
    ASSERT_TRUE(theProjectManager.clearLogs());
    EXPECT_EQ(logNamesText(), "");
    EXPECT_EQ(theLogStore.tickCount, 0);
    EXPECT_EQ(theExcludedRanges.count(), 0);

    ASSERT_TRUE(openLog(path("Card/b.vdxlog"), eLogUse::Batch));
    EXPECT_EQ(theLogStore.lapCount(), 3);
    EXPECT_TRUE(theLogStore.bookmarks().empty());
    unloadLogs();

    ASSERT_TRUE(openLog(path("Card/b.vdxlog")));
    EXPECT_EQ(describeLog(0), second);
}

TEST_F(OpenLog, TheTrackIsMadeForTheLapsOfTheSideFilesLine)
{
    ASSERT_TRUE(openLog(writeLog("a.vdxlog", 2)));
    theLapDetector.startPoint = mercatorOf(theReferenceTrack.points()[theReferenceTrack.points().size() / 2]);
    theLapDetector.detectLaps();
    ASSERT_TRUE(theProjectManager.createProject(path("Monza"), "Monza", eProjectType::Circuit));

    ASSERT_TRUE(openLog(path("a.vdxlog")));
    EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::StartLine);
    EXPECT_FALSE(theReferenceTrack.isEmpty());
    EXPECT_EQ(theExcludedRanges.count(), 0);
}

TEST_F(OpenLog, SwappingAndRemovingKeepEverythingWithItsLog)
{
    doSomeWork();
    ASSERT_TRUE(openLog(writeLog("c.vdxlog")));
    const std::string a = describeLog(0);
    const std::string b = describeLog(1);
    const std::string c = describeLog(2);
    EXPECT_THAT(b, HasSubstr("excluded"));
    EXPECT_THAT(b, HasSubstr("in Traffic"));

    EXPECT_FALSE(theProjectManager.swapLogWithNext(2));
    ASSERT_TRUE(theProjectManager.swapLogWithNext(0));
    EXPECT_THAT(describeProject(), ElementsAre("Circuit", "<mine/>", b, a, c));

    ASSERT_TRUE(theProjectManager.removeLog(0));
    EXPECT_THAT(describeProject(), ElementsAre("Circuit", "<mine/>", a, c));

    ASSERT_TRUE(openLog(path("Card/b.vdxlog")));
    ASSERT_TRUE(theProjectManager.saveProject());
    ASSERT_TRUE(theProjectManager.restoreProject());
    EXPECT_THAT(describeProject(), ElementsAre("Circuit", "<mine/>", a, c, b));
}

TEST_F(OpenLog, ALogWhoseSideFileCannotBeWrittenGoesOnlyWithTheUsersConsent)
{
    doSomeWork();
    ensureFolder(path("Card/b.tmdata"));
    const auto before = describeProject();

    EXPECT_FALSE(theProjectManager.removeLog(1));
    EXPECT_FALSE(theProjectManager.clearLogs());
    EXPECT_FALSE(theProjectManager.createProject(path("Monza"), "Monza", eProjectType::Drag));
    EXPECT_EQ(describeProject(), before);

    sandbox().user.answers = {wxYES};
    EXPECT_TRUE(theProjectManager.removeLog(1));
    EXPECT_EQ(logNamesText(), "a.vdxlog");
}
