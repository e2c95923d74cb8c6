#include "Engine/Base/Files.h"
#include "Platform/Paths.h"
#include "Support/Engine/FailingPlace.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/JourneySteps.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"

#include <optional>

#include <gmock/gmock.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

using testing::AllOf;
using testing::HasSubstr;

namespace {

/// The program has written these from memory as it quit, so it had all of it.
void expectTheWorkIn(const wxString& project)
{
    const auto file = [&](const wxString& name) { return fileContent(joinPath(wxPathOnly(project), name)); };
    EXPECT_THAT(fileContent(project), AllOf(HasSubstr(R"("a.vdxlog")"), HasSubstr(R"("b.vdxlog")")));
    EXPECT_THAT(file("a.tmdata"), AllOf(HasSubstr("Brake later"), HasSubstr(R"(<region lapType="0" index="1"/>)")));
    EXPECT_THAT(file("b.tmdata"), AllOf(HasSubstr("Brake later"), HasSubstr(R"(compareLogName="a.vdxlog")")));
    EXPECT_THAT(fileContent(replaceExtension(project, "tmlayout")),
                testing::ContainsRegex(R"(<desktop name="Section times"[^>]* active="1")"));
}

void makeCircuitProject(eProgram& program, const wxString& name)
{
    program.waitForDialog("Quintrel TRACEMILL");
    const eScreenRect selector = eProgram::activeWindowRect();
    eProgram::click(selector.left + selector.width / 8, selector.top + selector.height * 78 / 100);
    program.waitForDialog("Project location");
    eProgram::type(name);
    eProgram::press("Return");
    program.waitForFrame();
}

}  // namespace

TEST(Projects, ADaysWorkSurvivesARestartAMoveAndAnArchive)
{
    const wxString folder = userPath("PROJECTS/Spa");
    {
        eProgram program;
        makeCircuitProject(program, "Spa");
        openTwoCircuitLogs(program, folder);
        clickToggle(program, 2, kBase);
        clickToggle(program, 8, kCompare);
        clickToggle(program, 3, kExclude);

        const eScreenRect frame = eProgram::activeWindowRect();
        eProgram::click(frame.left + frame.width / 2, frame.top + frame.height * 2 / 3);
        eProgram::press("ctrl+t");
        program.waitForDialog("Add bookmark");
        eProgram::type("Brake later");
        eProgram::press("Return");
        program.waitForFrame();
        eProgram::saveScreenshot("comparison");
        eProgram::press("ctrl+Tab");
        program.quit();
    }
    expectTheWorkIn(joinPath(folder, "Spa.tmproject"));

    ASSERT_EQ(wxRename(folder, sandbox().path("Moved")), 0);
    {
        eProgram program({"Moved/Spa.tmproject"});
        program.waitForFrame();
        eProgram::press("ctrl+shift+p");
        program.waitForDialog("Project location");
        eProgram::press("Return");
        program.answer("Project packed successfully.");
        program.quit();
    }
    expectTheWorkIn(sandbox().path("Moved/Spa.tmproject"));

    ASSERT_TRUE(wxFileName::Rmdir(sandbox().path("Moved"), wxPATH_RMDIR_RECURSIVE));
    ensureFolder(sandbox().path("another home"));
    wxSetEnv("HOME", sandbox().path("another home"));
    eProgram program({"Spa/Spa.tmarchive"});
    program.waitForDialog("Project location");
    eProgram::press("Return");
    program.waitForTrace("Status: a.vdxlog, b.vdxlog\n");
    program.quit();
    expectTheWorkIn(userPath("PROJECTS/Imported Project/Imported Project.tmproject"));
}

namespace {

// The log manager's tools, left to right.
enum eLogTool { kMoveUp, kMoveDown, kRemove };

void clickLogTool(eLogTool tool)
{
    constexpr int kFirstToolX = 17;
    constexpr int kToolSpacing = 25;
    constexpr int kToolsTop = 97;
    const eScreenRect frame = eProgram::activeWindowRect();
    eProgram::click(frame.left + kFirstToolX + tool * kToolSpacing, frame.top + kToolsTop);
}

/// A side file with a bookmark, an excluded lap and, for a log split by hand, its laps.
void writeSideFile(const std::string& log, int bookmarkStart, const std::string& split, const std::string& excluded)
{
    sandbox().write("Dir/" + log + ".tmdata",
                    "<metadata version='1'><bookmarks><bookmark start='" + std::to_string(bookmarkStart) + "' end='" +
                        std::to_string(bookmarkStart + 1000) + "' severity='1' title='In " + log +
                        "' compareLap='255' compareLogName=''>note</bookmark></bookmarks>" + split + "<excludedLaps>" +
                        excluded + "</excludedLaps></metadata>");
}

}  // namespace

TEST(Projects, RemovingTheFirstLogAndSwappingTwoKeepEverythingWithItsOwnLog)
{
    ensureFolder(sandbox().path("Dir"));
    for (const std::uint32_t seed : {1U, 2U, 3U})
        writeSimulatedLog(sandbox().path("Dir/" + std::string(1, char('a' + seed - 1)) + ".vdxlog"),
                          {.laps = 2, .seed = seed});
    writeSideFile("a", 100000, "<logSplit lapSource='0'/>", "<region lapType='0' index='1'/>");
    constexpr const char* kHandSplit =
        R"(<logSplit lapSource="1"><lap start="45000" end="85000"/><lap start="85000" end="120000"/></logSplit>)";
    writeSideFile("b", 120000, kHandSplit, "<region lapType='1' index='0'/>");
    writeSideFile("c", 140000, "<logSplit lapSource='0'/>", "<region lapType='0' index='0'/>");

    const wxString project = writeJourneyProject("<desktop name='One'/>", {"a.vdxlog", "b.vdxlog", "c.vdxlog"});
    {
        eProgram program({project});
        program.waitForTrace("Status: a.vdxlog, b.vdxlog, c.vdxlog\n");
        program.waitForFrame();
        selectRow(program, 0);
        clickLogTool(kRemove);
        program.waitForTrace("Status: b.vdxlog, c.vdxlog\n");

        // b has its two laps of the side file between its out lap and in lap.
        selectRow(program, 5);
        clickLogTool(kMoveUp);
        program.waitForTrace("Status: c.vdxlog, b.vdxlog\n");
        eProgram::saveScreenshot("moved-logs");
        program.quit();
    }

    const auto sideFile = [](const char* log) {
        return fileContent(sandbox().path(std::string("Dir/") + log + ".tmdata"));
    };
    EXPECT_THAT(sideFile("a"), AllOf(HasSubstr(R"(start="100000" end="101000" severity="1" title="In a")"),
                                     HasSubstr(R"(<region lapType="0" index="1"/>)")));
    EXPECT_THAT(sideFile("b"), AllOf(HasSubstr(R"(start="120000" end="121000" severity="1" title="In b")"),
                                     HasSubstr(R"(<lap start="45000" end="85000"/>)"),
                                     HasSubstr(R"(<lap start="85000" end="120000"/>)"),
                                     HasSubstr(R"(<region lapType="1" index="0"/>)")));
    EXPECT_THAT(sideFile("c"), AllOf(HasSubstr(R"(start="140000" end="141000" severity="1" title="In c")"),
                                     HasSubstr(R"(<region lapType="0" index="0"/>)")));
    for (const char* log : {"b", "c"})
        EXPECT_THAT(sideFile(log), testing::Not(HasSubstr(R"(title="In a")"))) << log;

    eProgram program({project});
    program.waitForTrace("Status: c.vdxlog, b.vdxlog\n");
    program.quit();
    EXPECT_THAT(sideFile("b"), HasSubstr(R"(<lap start="85000" end="120000"/>)"));
}

TEST(Projects, AFailedSaveAndAnArchiveThatReachesOutsideAreReportedAndLoseNothing)
{
    const wxString project = writeJourneyProject("<desktop name='One'/>", {"a.vdxlog"});
    writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 1});
    const std::string before = fileContent(project);
    ensureFolder(sandbox().path("Dir/Run.tmmath"));
    {
        eProgram program({project});
        program.waitForTrace("Status: a.vdxlog\n");
        program.waitForFrame();
        eProgram::press("ctrl+s");
        program.answer("File '" + sandbox().path("Dir/Run.tmmath").utf8_string() + "' could not be saved.");
        EXPECT_EQ(fileContent(project), before);

        ASSERT_TRUE(wxFileName::Rmdir(sandbox().path("Dir/Run.tmmath")));
        program.quit();
    }
    EXPECT_THAT(fileContent(project), HasSubstr(R"("a.vdxlog")"));
    EXPECT_TRUE(wxFileExists(sandbox().path("Dir/Run.tmmath")));

    wxFileOutputStream file(sandbox().path("Out.tmarchive"));
    {
        wxZipOutputStream zip(file);
        for (const auto& [name, content] :
             {std::pair<const char*, std::string>{"Out.tmproject", before}, {"../evil.txt", "outside"}}) {
            zip.PutNextEntry(name);
            zip.Write(content.data(), content.size());
        }
    }
    file.Close();
    eProgram program({"Out.tmarchive"});
    program.waitForDialog("Project location");
    eProgram::press("Return");
    program.answer("The archive '" + sandbox().path("Out.tmarchive").utf8_string() +
                   "' was refused: its entry '../evil.txt' lies outside the project's folder.");
    program.waitForFrame();
    program.quit();
    EXPECT_FALSE(wxFileExists(userPath("PROJECTS/evil.txt")));
    EXPECT_FALSE(wxDirExists(userPath("PROJECTS/Imported Project")));
}

TEST(Projects, PackingWhereNothingCanBeWrittenIsReportedAndTheProgramGoesOn)
{
    const wxString project = writeJourneyProject("<desktop name='One'/>", {"a.vdxlog"});
    writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 1});
    sandbox().write("Taken/Run", "a file where the archive's folder is to be");
    std::vector<wxString> folders{"/proc/tracemill-missing", sandbox().path("Taken")};
    std::optional<eFailingPlace> readOnly;
    if (eFailingPlace::isPossible(eWriteFailure::ReadOnlyFolder)) {
        readOnly.emplace(eWriteFailure::ReadOnlyFolder, sandbox().path("Read-only"));
        readOnly->breakFor("Run");
        folders.push_back(readOnly->folder());
    }

    eProgram program({project});
    program.waitForTrace("Status: a.vdxlog\n");
    program.waitForFrame();
    for (const wxString& folder : folders) {
        eProgram::press("ctrl+shift+p");
        program.waitForDialog("Project location");
        eProgram::press("Tab ctrl+a");
        eProgram::type(folder);
        eProgram::press("Return");
        program.answer("File '" + joinPath(joinPath(folder, "Run"), "Run.tmarchive").utf8_string() +
                       "' could not be saved.");
        program.waitForFrame();
    }
    eProgram::saveScreenshot("after-failed-packs");
    eProgram::press("ctrl+shift+p");
    program.waitForDialog("Project location");
    eProgram::press("Tab ctrl+a");
    eProgram::type(sandbox().path("Outbox"));
    eProgram::press("Return");
    program.answer("Project packed successfully.");
    program.quit();
    EXPECT_TRUE(wxFileExists(sandbox().path("Outbox/Run/Run.tmarchive")));
}

TEST(Projects, LeavingAProjectOnAWriteProtectedShareAsksNothingUntilTheUserChangedSomething)
{
    if (!eFailingPlace::isPossible(eWriteFailure::ReadOnlyFolder))
        GTEST_SKIP() << "A read-only folder needs a mount.";
    eFailingPlace share(eWriteFailure::ReadOnlyFolder, sandbox().path("Share"));
    writeSimulatedLog(share.file("a.vdxlog"), {.laps = 4});  // rows enough for a click into the list
    const wxString project = sandbox().write("Share/TRACEMILL/Run.tmproject",
                                             "<project version='1' type='Circuit'><logs><log path='a.vdxlog'/>"
                                             "</logs></project>");
    {
        // A colleague's project, saved by the program as it quit, on a screen that gave the panes other sizes.
        wxString scale;
        const bool scaled = wxGetEnv("GDK_DPI_SCALE", &scale);
        wxSetEnv("GDK_DPI_SCALE", "1.5");
        eProgram program({project});
        program.waitForTrace("Status: a.vdxlog\n");
        program.quit();
        scaled ? wxSetEnv("GDK_DPI_SCALE", scale) : wxUnsetEnv("GDK_DPI_SCALE");
    }
    share.breakFor("Run.tmproject");
    const auto before = share.contents();
    {
        eProgram program({project});
        program.waitForTrace("Status: a.vdxlog\n");
        program.quit();
    }

    eProgram program({project});
    program.waitForTrace("Status: a.vdxlog\n");
    program.waitForFrame();
    clickToggle(program, 2, kExclude);
    const std::string lost = "File '" + share.file("a.tmdata").utf8_string() +
                             "' could not be saved.\n\nChanges to the project that could not be saved will be lost. "
                             "Do you want to continue?";
    for (const char* answer : {"Return", "alt+y"}) {
        program.waitForFrame();
        eProgram::press("alt+x");
        program.answer("Are you sure to exit the application?", "alt+y");
        program.answer(lost, answer);
    }
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_EQ(share.contents(), before);
}
