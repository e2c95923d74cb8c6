#include "Engine/Base/AppInfo.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/ProjectManager.h"
#include "Platform/CrashReporter.h"
#include "Platform/Paths.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"

#include <csignal>

#include <gmock/gmock.h>

using testing::HasSubstr;

TEST(StartUp, OpensARelativeProjectInMixedCase)
{
    const wxString project = sandbox().path("Dir/MyRun.TMPROJECT");
    wxRenameFile(writeJourneyProject({}, {"Stint.vdxlog"}), project);
    writeSimulatedLog(sandbox().path("Dir/Stint.vdxlog"), {.laps = 1});

    eProgram program({"Dir/MyRun.TMPROJECT"});
    program.waitForTrace("Status: Stint.vdxlog\n");
    program.waitForFrame();
    eProgram::saveScreenshot("frame");
    program.quit();

    EXPECT_THAT(fileContent(userPath("config.xml")), HasSubstr("Dir/MyRun."));
}

TEST(StartUp, CancelInTheSelectorExitsCleanlyAndWritesNoSettings)
{
    eProgram program;
    program.waitForDialog(theAppCaption);
    eProgram::press("Escape");

    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_FALSE(wxFileExists(userPath("config.xml")));
}

TEST(StartUp, ImportsAnArchiveUnderAFixedName)
{
    startEngine();
    ASSERT_TRUE(theProjectManager.loadProject(writeJourneyProject()));
    ASSERT_TRUE(theProjectManager.packProject(sandbox().path("Out")));

    eProgram program({"Out/Run.tmarchive"});
    program.waitForDialog("Project location");
    eProgram::press("Return");
    program.quit();

    EXPECT_TRUE(wxFileExists(userPath("PROJECTS/Imported Project/Imported Project.tmproject")));
}

TEST(StartUp, AProjectThatFailedToLoadIsNeverWrittenOver)
{
    const wxString project = writeJourneyProject();
    const std::string layout = fileContent(sandbox().path("Dir/Run.tmlayout"));
    sandbox().write("Dir/Run.tmproject", "<project version='1' ty");

    eProgram program({project});
    program.answer({});
    program.waitForFrame();
    eProgram::press("ctrl+Tab Tab F6 ctrl+F4 ctrl+s");
    program.waitForDialog("Project location");
    eProgram::press("Escape");
    program.waitForFrame();
    program.quit();

    EXPECT_EQ(fileContent(project), "<project version='1' ty");
    EXPECT_EQ(fileContent(sandbox().path("Dir/Run.tmlayout")), layout);
}

TEST(StartUp, ACrashLeavesAReport)
{
    eProgram program({writeJourneyProject()});
    program.waitForFrame();
    program.sendSignal(SIGABRT);

    EXPECT_EQ(program.waitForExit(), 128 + SIGABRT);
    EXPECT_THAT(fileContent(crashReportPath()), HasSubstr("Quintrel TRACEMILL 2025_5_1 crashed with SIGABRT"));
}
