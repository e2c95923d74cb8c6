#include "Engine/Laps/TrackFile.h"
#include "Engine/Maths/MathDefinitions.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Settings/RecentProjects.h"
#include "ProjectFixture.h"
#include "Support/Engine/FailingPlace.h"
#include "Support/Engine/FileSizeLimit.h"

#include <filesystem>
#include <thread>

#include <sys/wait.h>

using Project = ProjectFixture;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

std::map<wxString, std::string> filesIn(const wxString& folder)
{
    std::map<wxString, std::string> files;
    for (const wxString& name : listFiles(folder))
        files[name] = fileContent(joinPath(folder, name));
    return files;
}

}  // namespace

TEST_F(Project, WorkIsBackAfterARestartAndAfterMovingTheFolder)
{
    EXPECT_EQ(desktops.layout, kDefaultLayout);
    EXPECT_THAT(listFiles(path("Spa")), ElementsAre("Spa.tmlayout", "Spa.tmmath", "Spa.tmproject"));
    doSomeWork();
    const auto work = describeProject();
    ASSERT_TRUE(theProjectManager.saveProject());

    restart();
    ASSERT_EQ(wxRename(path("Spa"), path("Moved")), 0);
    ASSERT_EQ(wxRename(path("Moved/Spa.tmproject"), path("Moved/Spa.TMPROJECT")), 0);
    ASSERT_TRUE(theProjectManager.loadProject(path("Moved/Spa.TMPROJECT")));
    EXPECT_EQ(describeProject(), work);
    EXPECT_EQ(theRecentProjects.entries.at(0).path, path("Moved/Spa.TMPROJECT"));

    const auto files = filesIn(path("Moved"));
    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_TRUE(filesIn(path("Moved")) == files);
    EXPECT_THAT(takeMessages(), ElementsAre());
}

TEST_F(Project, RestoreDropsUnsavedWorkAndANewProjectInheritsNothing)
{
    doSomeWork();
    const auto work = describeProject();
    ASSERT_TRUE(theProjectManager.saveProject());
    addBookmarkToLap(0, "Unsaved");
    theExcludedRanges.excludeLap(0);
    desktops.layout = "<unsaved/>";
    ASSERT_TRUE(theProjectManager.restoreProject());
    EXPECT_EQ(describeProject(), work);

    ASSERT_TRUE(theProjectManager.createProject(path("Monza"), "Monza", eProjectType::Circuit));
    EXPECT_THAT(describeProject(), ElementsAre("Circuit", kDefaultLayout));
    EXPECT_TRUE(theReferenceTrack.isEmpty());
    EXPECT_EQ(theMathManager.findChannel("twice"), -1);
}

TEST_F(Project, AClearedTrackStaysCleared)
{
    doSomeWork();
    ASSERT_TRUE(theProjectManager.saveProject());
    ASSERT_TRUE(wxFileExists(path("Spa/Spa.vdxreftrack")));
    theReferenceTrack.clear();
    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_FALSE(wxFileExists(path("Spa/Spa.vdxreftrack")));
}

TEST_F(Project, MissingLogsAndVideosAreReportedOnceAndKeepTheirPlaces)
{
    writeLog("Old/here.vdxlog");
    sandbox().write("Old/here.mp4", "video");
    const wxString file = sandbox().write("Old/Old.tmproject", R"(<project version="1" type="Rally">
        <logs><log path="gone.vdxlog"/><log path="here.vdxlog"/><log path="/nowhere/late.vdxlog"/></logs>
        <videos><video rawPath="gone.mp4" offset="-7"/><video rawPath="here.mp4" offset="9"/></videos></project>)");
    const auto listed = [&] { return projectFromXml(loadXmlFile(file).get(), path("Old")).value(); };
    const eProjectContents before = listed();

    ASSERT_TRUE(theProjectManager.loadProject(file));
    EXPECT_THAT(takeMessages(),
                ElementsAre(AllOf(HasSubstr("gone.vdxlog"), HasSubstr("late.vdxlog"), HasSubstr("gone.mp4"))));
    EXPECT_EQ(logNamesText(), "here.vdxlog");
    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_TRUE(listed() == before);

    ASSERT_TRUE(openLog(writeLog("Old/gone.vdxlog")));
    theProjectManager.forgetUnloadedLog("/nowhere/late.vdxlog");
    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_THAT(listed().logs, ElementsAre(path("Old/here.vdxlog"), path("Old/gone.vdxlog")));
}

TEST_F(Project, AFileThatCouldNotBeOpenedHasItsPathShortenedAndItsReasonWhole)
{
    writeLog("Old/a.vdxlog");
    const std::string deep = "Old/" + std::string(150, 'd') + "/c.zornlog";
    sandbox().write(deep, "not read: the device differs");
    const wxString file = sandbox().write("Old/Old.tmproject", "<project version=\"1\"><logs><log path=\"a.vdxlog\"/>"
                                                               "<log path=\"" +
                                                                   deep.substr(4) + "\"/></logs></project>");

    ASSERT_TRUE(theProjectManager.loadProject(file));
    EXPECT_THAT(takeMessages(), ElementsAre(AllOf(HasSubstr("ddd\u2026ddd"),
                                                  HasSubstr(": Currently you can't work on files from different "
                                                            "devices. To load c.zornlog clear the data first."))));
}

TEST_F(Project, AHugeListOfMissingFilesFitsInOneBoxAndStaysInTheProject)
{
    // A box with a path of megabytes would never show.
    const std::string huge(4 << 20, 'x');
    std::string logs = "<log path=\"" + huge + ".vdxlog\"/>";
    for (int i = 0; i < 30; ++i)
        logs += "<log path=\"missing" + std::to_string(i) + ".vdxlog\"/>";
    const wxString file =
        sandbox().write("Old/Old.tmproject", "<project version=\"1\"><logs>" + logs + "</logs></project>");

    ASSERT_TRUE(theProjectManager.loadProject(file));
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_LT(messages[0].size(), 4000U);
    EXPECT_THAT(messages[0], AllOf(HasSubstr("xxx\u2026xxx"), HasSubstr("missing18.vdxlog: not found"),
                                   Not(HasSubstr("missing19.vdxlog")), HasSubstr("and 11 more")));
    ASSERT_TRUE(theProjectManager.saveProject());
    const std::optional<eProjectContents> listed = projectFromXml(loadXmlFile(file).get(), path("Old"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->logs.size(), 31U);
    EXPECT_EQ(listed->logs[0], path("Old/" + huge + ".vdxlog"));
}

TEST_F(Project, AProjectFileThatCannotBeReadChangesNothing)
{
    doSomeWork();
    const auto work = describeProject();
    const std::string whole = fileContent(path("Spa/Spa.tmproject"));
    for (const std::string& content :
         {whole.substr(0, whole.size() - 5), std::string("<layout/>"), std::string(R"(<project version="2"/>)")}) {
        EXPECT_FALSE(theProjectManager.loadProject(sandbox().write("Bad/Bad.tmproject", content)));
        EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("Bad.tmproject")));
        EXPECT_EQ(describeProject(), work);
        EXPECT_EQ(theProjectManager.name(), "Spa");
    }

    restart();
    EXPECT_FALSE(theProjectManager.loadProject(path("Bad/Bad.tmproject")));
    EXPECT_FALSE(theProjectManager.saveProject());
    EXPECT_THAT(listFiles(path("Bad")), ElementsAre("Bad.tmproject"));
}

TEST_F(Project, WorkDoneWithoutAProjectCanBeKept)
{
    restart();
    theDesktopType = eProjectType::Circuit;
    doSomeWork();
    const auto work = describeProject();
    ASSERT_TRUE(theProjectManager.saveBeforeLeaving());
    EXPECT_THAT(fileContent(path("Card/b.tmdata")), HasSubstr("Traffic"));

    ASSERT_TRUE(theProjectManager.saveProjectAs(path("Rescued"), "Rescued"));
    restart();
    ASSERT_TRUE(theProjectManager.loadProject(path("Rescued/Rescued.tmproject")));
    EXPECT_EQ(describeProject(), work);
}

TEST_F(Project, UnreadableFilesFallBackAndAreKeptWhenReplaced)
{
    doSomeWork();
    ASSERT_TRUE(theProjectManager.saveProject());
    restart();
    const std::array<std::string, 4> damaged{"Spa/Spa.tmlayout", "Spa/Spa.tmmath", "Spa/Spa.vdxreftrack",
                                             "Spa/a.tmdata"};
    for (const std::string& name : damaged)
        sandbox().write(name, "<cut " + name);

    ASSERT_TRUE(theProjectManager.loadProject(path("Spa/Spa.tmproject")));
    EXPECT_EQ(desktops.layout, kDefaultLayout);
    EXPECT_EQ(theLogStore.fileCount(), 2);
    EXPECT_EQ(theMathManager.filePath(), "");

    ASSERT_TRUE(theProjectManager.saveProject());
    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_EQ(sandbox().user.warnings.size(), damaged.size());
    for (const std::string& name : damaged)
        EXPECT_EQ(fileContent(path(name + ".unread")), "<cut " + name);
    EXPECT_EQ(theMathManager.filePath(), path("Spa/Spa.tmmath"));
}

TEST_F(Project, AFullDiskIsReportedAndLosesNothing)
{
    ASSERT_TRUE(openLog(writeLog("Spa/a.vdxlog")));
    ASSERT_TRUE(theProjectManager.saveProject());
    const auto saved = filesIn(path("Spa"));
    addBookmarkToLap(0, "New");
    {
        const eFileSizeLimit full(40);
        EXPECT_FALSE(theProjectManager.saveProject());
        EXPECT_FALSE(theProjectManager.saveProjectAs(path("Copy"), "Copy"));
    }
    // Only what changed is written, so the files that already hold it cannot fail.
    EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("a.tmdata"), HasSubstr("Copy.tmmath")));
    {
        const eFileSizeLimit full(40);
        EXPECT_FALSE(theProjectManager.saveBeforeLeaving());
    }
    EXPECT_TRUE(filesIn(path("Spa")) == saved);
    EXPECT_EQ(theProjectManager.getProjectFilePath(), path("Spa/Spa.tmproject"));
    EXPECT_EQ(theMathManager.filePath(), path("Spa/Spa.tmmath"));

    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_THAT(fileContent(path("Spa/a.tmdata")), HasSubstr("New"));
}

TEST_F(Project, LeavingAWriteProtectedProjectAsksNothingUntilTheUserChangesSomething)
{
    if (!eFailingPlace::isPossible(eWriteFailure::ReadOnlyFolder))
        GTEST_SKIP() << "A read-only folder needs a mount.";
    eFailingPlace share(eWriteFailure::ReadOnlyFolder, path("Share"));
    ASSERT_TRUE(theProjectManager.createProject(share.folder(), "Run", eProjectType::Circuit));
    ASSERT_TRUE(openLog(writeLog("Share/TRACEMILL/a.vdxlog")));
    addBookmarkToLap(1, "Lock-up");
    defineChannel("twice", "'@SPEED' * 2");
    desktops.layout = "<mine/>";
    ASSERT_TRUE(theProjectManager.saveProject());
    restart();
    share.breakFor("Run.tmproject");
    ASSERT_TRUE(theProjectManager.loadProject(share.file("Run.tmproject")));
    takeMessages();

    EXPECT_TRUE(theProjectManager.saveBeforeLeaving());
    EXPECT_THAT(takeMessages(), ElementsAre());

    // One box tells what could not be saved and asks whether to leave all the same.
    addBookmarkToLap(0, "New");
    EXPECT_FALSE(theProjectManager.saveBeforeLeaving());
    EXPECT_THAT(takeMessages(), ElementsAre("File '" + toUtf8(share.file("a.tmdata")) +
                                            "' could not be saved.\n\nChanges to the project that could not be "
                                            "saved will be lost. Do you want to continue?"));

    // The project's own files would change: it may be saved elsewhere.
    desktops.layout = "<changed/>";
    desktops.otherLocation = eProjectLocation{path("Mine"), "Mine"};
    sandbox().user.answers = {wxYES};
    EXPECT_TRUE(theProjectManager.saveBeforeLeaving());
    EXPECT_THAT(takeMessages(), ElementsAre("Can't save the project in its original location",
                                            AllOf(HasSubstr("a.tmdata' could not be saved.\n\n"),
                                                  HasSubstr("Changes to the project that could not be saved"))));
    EXPECT_EQ(fileContent(path("Mine/Mine.tmlayout")), "<changed/>");
}

TEST_F(Project, SaveAsOpensTheCopyAndNeverReplacesAProject)
{
    doSomeWork();
    const auto work = describeProject();
    ASSERT_TRUE(theProjectManager.saveProjectAs(path("Spa copy/"), "Spa copy"));
    EXPECT_EQ(theProjectManager.getProjectFilePath(), path("Spa copy/Spa copy.tmproject"));
    EXPECT_EQ(uniqueProjectName(path(""), "Spa copy"), "Spa copy 2");

    EXPECT_FALSE(theProjectManager.saveProjectAs(path("Spa"), "Other"));
    EXPECT_FALSE(theProjectManager.createProject(path("Spa"), "Spa", eProjectType::Drag));
    for (const char* name : {"", " ", "..", "a/b", "a\\b"})
        EXPECT_FALSE(theProjectManager.createProject(path("New"), name, eProjectType::Drag)) << name;
    EXPECT_EQ(takeMessages().size(), 7U);
    EXPECT_THAT(fileContent(path("Spa/Spa.tmproject")), AllOf(HasSubstr("Circuit"), Not(HasSubstr("vdxlog"))));

    restart();
    ASSERT_TRUE(theProjectManager.loadProject(path("Spa copy/Spa copy.tmproject")));
    EXPECT_EQ(describeProject(), work);
}

TEST_F(Project, AFolderThatCannotBeWrittenGivesWayToAnother)
{
    desktops.layout = "<mine/>";
    ASSERT_EQ(wxRename(path("Spa"), path("Gone")), 0);
    sandbox().write("Spa", "a file in the folder's place");
    EXPECT_FALSE(theProjectManager.saveProject());
    EXPECT_THAT(takeMessages(), ElementsAre("Can't save the project in its original location"));

    desktops.otherLocation = {path("Rescued"), "Rescued"};
    EXPECT_TRUE(theProjectManager.saveProject());
    EXPECT_EQ(fileContent(path("Rescued/Rescued.tmlayout")), "<mine/>");
}

/// Whatever its failure, a save that fails leaves the folder as the save before left it, and that is what opens.
TEST_F(Project, ASaveThatFailsAtAnyOfItsFilesLeavesTheSaveBefore)
{
    struct eCase {
        eWriteFailure failure;
        std::string file;
    };
    std::vector<eCase> cases{{eWriteFailure::ReadOnlyFolder, "Run.tmproject"}};
    for (const eWriteFailure failure :
         {eWriteFailure::FullDisk, eWriteFailure::ReadOnlyFile, eWriteFailure::NameTakenByFolder}) {
        // In the order in which a save writes them.
        for (const char* file : {"Run.tmmath", "Run.tmlayout", "Run.vdxreftrack", "Run.tmproject"})
            cases.push_back({failure, file});
    }
    // Once all of them are whole, the list of their renames.
    for (const eWriteFailure failure : {eWriteFailure::FullDisk, eWriteFailure::NameTakenByFolder})
        cases.push_back({failure, renameListName()});
    int round = 0;
    for (const auto& [failure, file] : cases) {
        SCOPED_TRACE(std::string(nameOf(failure)) + " for " + file);
        if (!eFailingPlace::isPossible(failure))
            continue;
        const std::string root = "Place" + std::to_string(++round);
        eFailingPlace place(failure, path(root), "16m");
        restart();
        ASSERT_TRUE(theProjectManager.createProject(place.folder(), "Run", eProjectType::Circuit));
        ASSERT_TRUE(openLog(writeLog(root + "/TRACEMILL/a.vdxlog")));
        ASSERT_FALSE(theReferenceTrack.isEmpty());
        defineChannel("twice", "'@SPEED' * 2");
        desktops.layout = "<mine/>";
        ASSERT_TRUE(theProjectManager.saveProject());
        const auto saved = describeProject();
        takeMessages();

        // Every file of the save changes.
        defineChannel("twice", "'@SPEED' * 3");
        desktops.layout = "<changed>" + std::string(20'000, 'c') + "</changed>";
        ++theReferenceTrack.wizardLap;
        theDesktopType = eProjectType::Rally;
        place.breakFor(file);
        if (failure == eWriteFailure::FullDisk) {
            // Room for the new files written before this one: it is the one that finds the disk full.
            ASSERT_TRUE(writeTrackFile(theReferenceTrack, path("track")));
            const std::vector<std::pair<std::string, std::uintmax_t>> sizes{
                {"Run.tmmath", xmlToBytes(*definitionsToXml(currentDefinitions())).size()},
                {"Run.tmlayout", desktops.layout.size()},
                {"Run.vdxreftrack", std::filesystem::file_size(toUtf8(path("track")))},
                // No longer than the one before, of another type's name.
                {"Run.tmproject", std::filesystem::file_size(toUtf8(place.file("Run.tmproject")))}};
            std::uintmax_t room = 0;
            for (std::size_t next = 0; next < sizes.size() && sizes[next].first != file; ++next)
                room += (sizes[next].second + 4095) / 4096 * 4096;
            const std::filesystem::path filler = toUtf8(joinPath(place.home(), "filler"));
            std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - room);
        }
        const auto before = place.contents();

        // Nothing of the save is left while the box tells of it, should the program be killed there.
        std::map<std::string, std::string> whileTold;
        sandbox().user.whileShown = [&] { whileTold = place.contents(); };
        EXPECT_FALSE(theProjectManager.saveProject());
        sandbox().user.whileShown = nullptr;
        EXPECT_EQ(whileTold, before);
        EXPECT_THAT(takeMessages(), ElementsAre(failure == eWriteFailure::ReadOnlyFolder
                                                    ? "Can't save the project in its original location"
                                                    : "File '" + toUtf8(place.file(file)) + "' could not be saved."));
        EXPECT_EQ(place.contents(), before);

        // A folder in a file's place has taken the file before with it.
        if (failure == eWriteFailure::NameTakenByFolder)
            continue;
        restart();
        ASSERT_TRUE(theProjectManager.loadProject(place.file("Run.tmproject")));
        EXPECT_EQ(describeProject(), saved);
        EXPECT_EQ(place.contents(), before);
        takeMessages();
    }
}

TEST_F(Project, ASaveKilledWhileItPutsItsFilesInPlaceIsFinishedWhenTheProjectOpens)
{
    doSomeWork();
    ASSERT_TRUE(theProjectManager.saveProject());
    const auto before = filesIn(path("Spa"));
    const auto changeEverything = [this] {
        defineChannel("twice", "'@SPEED' * 3");
        desktops.layout = "<changed/>";
        ++theReferenceTrack.wizardLap;
        theDesktopType = eProjectType::Rally;
    };
    // A save in a child that stops at the given step of putting its files in place, as a kill there would.
    const auto saveInChild = [&](int stopAt) {
        const pid_t saver = fork();
        if (saver == 0) {
            setFileBatchStepHook([stopAt](int done) {
                if (done == stopAt)
                    _exit(0);
            });
            changeEverything();
            _exit(theProjectManager.saveProject() ? 1 : 2);
        }
        int status = 0;
        waitpid(saver, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(saveInChild(-1), 1);
    const auto after = filesIn(path("Spa"));
    ASSERT_EQ(after.size(), before.size());
    ASSERT_TRUE(theProjectManager.saveProject());
    ASSERT_TRUE(filesIn(path("Spa")) == before);

    // Four files and the step after the last.
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(saveInChild(step), 0);
        EXPECT_FALSE(filesIn(path("Spa")) == after);
        removeAbandonedTemporaryFiles(path("Spa"));
        EXPECT_TRUE(filesIn(path("Spa")) == after);
        ASSERT_TRUE(theProjectManager.saveProject());
        ASSERT_TRUE(filesIn(path("Spa")) == before);
    }

    // What opens is what the whole save gives, in a copy of its files.
    for (const auto& [name, content] : after)
        sandbox().write("Whole/" + toUtf8(name), content);
    restart();
    ASSERT_TRUE(theProjectManager.loadProject(path("Whole/Spa.tmproject")));
    const auto whole = describeProject();
    ASSERT_TRUE(theProjectManager.loadProject(path("Spa/Spa.tmproject")));
    ASSERT_EQ(saveInChild(2), 0);
    restart();
    ASSERT_TRUE(theProjectManager.loadProject(path("Spa/Spa.tmproject")));
    EXPECT_EQ(describeProject(), whole);
    EXPECT_TRUE(filesIn(path("Spa")) == after);
}

/// Through a linked folder too, with a file that the save makes for the first time beside those that it replaces.
TEST_F(Project, ASaveKilledInALinkedFolderIsFinishedWithTheFilesItMakes)
{
    ensureFolder(path("Real"));
    std::filesystem::create_symlink(toUtf8(path("Real")), toUtf8(path("Linked")));
    restart();
    ASSERT_TRUE(theProjectManager.createProject(path("Linked"), "Run", eProjectType::Circuit));
    ASSERT_FALSE(wxFileExists(path("Real/Run.vdxreftrack")));
    // The log brings a track, which the project has not saved yet.
    ASSERT_TRUE(openLog(writeLog("Real/a.vdxlog")));
    ASSERT_FALSE(theReferenceTrack.isEmpty());

    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // Every file of the save changes, and the track file is made again.
        std::filesystem::remove(toUtf8(path("Real/Run.vdxreftrack")));
        defineChannel("twice", "'@SPEED' * " + std::to_string(step + 2));
        desktops.layout = "<round" + std::to_string(step) + "/>";
        theDesktopType = step % 2 == 0 ? eProjectType::Rally : eProjectType::Circuit;
        const pid_t saver = fork();
        if (saver == 0) {
            setFileBatchStepHook([step](int done) {
                if (done == step)
                    _exit(0);
            });
            _exit(theProjectManager.saveProject() ? 1 : 2);
        }
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        removeAbandonedTemporaryFiles(path("Linked"));
        const auto finished = filesIn(path("Real"));
        EXPECT_TRUE(finished.contains("Run.vdxreftrack"));
        // A whole save finds nothing left to write.
        ASSERT_TRUE(theProjectManager.saveProject());
        EXPECT_TRUE(filesIn(path("Real")) == finished);
    }
}

TEST_F(Project, AKillDuringASaveLeavesOneSaveOrTheOther)
{
    doSomeWork();
    const auto change = [this](int round) {
        const bool odd = round % 2 == 1;
        desktops.layout = "<big>" + std::string(odd ? 900'000 : 500'000, odd ? 'a' : 'b') + "</big>";
        theLogStore.editBookmarks()[0].text = wxString(odd ? 'a' : 'b', 20'000);
        defineConstant("mass", odd ? 1000 : 2000);
        theDesktopType = odd ? eProjectType::Rally : eProjectType::Circuit;
        return theProjectManager.saveProject();
    };
    ASSERT_TRUE(change(0));
    const auto even = filesIn(path("Spa"));
    ASSERT_TRUE(change(1));
    const auto odd = filesIn(path("Spa"));

    for (int attempt = 0; attempt < 25; ++attempt) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (int round = 0; change(round); ++round) {
            }
            _exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1700 * attempt));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // A side file is a file of its log, saved before the project's files: it may belong to the next save.
        removeAbandonedTemporaryFiles(path("Spa"));
        auto found = filesIn(path("Spa"));
        const std::string sideFile = found["a.tmdata"];
        ASSERT_TRUE(sideFile == even.at("a.tmdata") || sideFile == odd.at("a.tmdata"));
        found["a.tmdata"] = even.at("a.tmdata");
        auto evenProject = even;
        auto oddProject = odd;
        oddProject["a.tmdata"] = even.at("a.tmdata");
        ASSERT_TRUE(found == evenProject || found == oddProject) << attempt;
    }

    // The killed saves' temporary files go when the project is opened.
    ASSERT_TRUE(theProjectManager.loadProject(path("Spa/Spa.tmproject")));
    std::vector<wxString> names;
    for (const auto& [name, content] : even)
        names.push_back(name);
    EXPECT_THAT(listFiles(path("Spa")), testing::ElementsAreArray(names));
}
