#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Export/ExportConfig.h"
#include "Platform/Paths.h"
#include "Support/Engine/FailingPlace.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Logs/SimulatedLog.h"

#include <gmock/gmock.h>
#include <wx/utils.h>

using testing::HasSubstr;

namespace {

/// Installs this build under a prefix, in the sandbox unless another is given, as `cmake --install` does for the
/// system.
wxString installedPrefix(const wxString& folder = {})
{
    const wxString prefix = folder.empty() ? sandbox().path("prefix") : folder;
    const wxString build = wxPathOnly(absolutePath(builtProgramFolder()));
    const eProgramResult installed = runProgram({"cmake", "--install", build, "--prefix", prefix});
    EXPECT_EQ(installed.exitCode, 0) << installed.output << installed.errors;
    return prefix;
}

}  // namespace

TEST(Install, LaysOutThePlatformsFoldersAndRunsFromThem)
{
    const wxString prefix = installedPrefix();
    for (const char* file : {"bin/tracemill", "share/tracemill/Xml/MAX/log/log.xml", "share/tracemill/HELP/Manual.hhp",
                             "share/applications/tracemill.desktop", "share/mime/packages/tracemill.xml",
                             "share/icons/hicolor/64x64/apps/tracemill.png"})
        EXPECT_TRUE(wxFileExists(joinPath(prefix, file))) << file;
    EXPECT_FALSE(wxDirExists(joinPath(prefix, "Xml")));
    EXPECT_FALSE(wxFileExists(joinPath(prefix, "share/tracemill/tracemill")));

    // A file manager opens a project or an archive with the program through the types and the entry.
    const std::string entry = fileContent(joinPath(prefix, "share/applications/tracemill.desktop"));
    EXPECT_THAT(entry, HasSubstr("\nExec=tracemill %f\n"));
    EXPECT_THAT(entry, HasSubstr("\nMimeType=application/x-tracemill-project;application/x-tracemill-archive;\n"));
    const std::string globs = fileContent(joinPath(prefix, "share/mime/globs2"));
    EXPECT_THAT(globs, HasSubstr("application/x-tracemill-project:*.tmproject"));
    EXPECT_THAT(globs, HasSubstr("application/x-tracemill-archive:*.tmarchive"));

    const wxString project = writeJourneyProject({}, {"Stint.vdxlog"});
    writeSimulatedLog(sandbox().path("Dir/Stint.vdxlog"), {.laps = 1});
    const wxString config = sandbox().path("export.xml");
    ASSERT_TRUE(writeExportConfig({.channels = {"ecu.rpm"}}, config));
    const eProgramResult exported =
        runProgram({joinPath(prefix, "bin/tracemill"), "-csv-export", config, sandbox().path("Dir/Stint.vdxlog")});
    EXPECT_EQ(exported.exitCode, 0) << exported.output << exported.errors;
    EXPECT_THAT(fileContent(sandbox().path("Dir/Stint.csv")), HasSubstr("TIME,ecu.rpm,"));

    eProgram program({project}, joinPath(prefix, "bin"));
    program.waitForTrace("Status: Stint.vdxlog\n");
    program.waitForFrame();
    program.quit();
}

TEST(Install, TheDemoWhereItIsInstalledClosesUntouchedWithTheExitQuestionAlone)
{
    if (!eFailingPlace::isPossible(eWriteFailure::ReadOnlyFolder))
        GTEST_SKIP() << "A read-only folder needs a mount.";
    eFailingPlace system(eWriteFailure::ReadOnlyFolder, sandbox().path("System"));
    const wxString prefix = installedPrefix(system.folder());
    system.breakFor("share");
    const auto before = system.contents();
    const wxString project = joinPath(prefix, "share/tracemill/Demo/Demo.tmproject");

    // Saved last on another screen: the sizes that its text scale gives the panes change nothing there. Nor does
    // looking: zooming the graph with the wheel, or the other desktops, whose panes are made as they are shown, and
    // leaving another one in front.
    wxString scale;
    const bool scaled = wxGetEnv("GDK_DPI_SCALE", &scale);
    const struct {
        const char* textScale;
        int desktopsShown;
        bool zoomed;
    } runs[] = {{"1", 0, false}, {"1.5", 0, false}, {"2", 2, false}, {"1", 4, true}};
    for (const auto& [textScale, desktopsShown, zoomed] : runs) {
        SCOPED_TRACE(testing::Message() << textScale << " " << desktopsShown << " " << zoomed);
        wxSetEnv("GDK_DPI_SCALE", textScale);
        eProgram program({project}, joinPath(prefix, "bin"));
        program.waitForTrace("Status: Practice.vdxlog, Qualifying.vdxlog\n");
        program.waitForFrame();
        // The graph log fills the top of the first desktop.
        const eScreenRect frame = eProgram::activeWindowRect();
        for (int notch = 0; zoomed && notch < 3; ++notch)
            eProgram::click(frame.left + frame.width / 2, frame.top + frame.height / 3, 5);
        for (int desktop = 0; desktop < desktopsShown; ++desktop)
            eProgram::press("ctrl+Tab");
        program.quit();
    }
    scaled ? wxSetEnv("GDK_DPI_SCALE", scale) : wxUnsetEnv("GDK_DPI_SCALE");
    EXPECT_EQ(system.contents(), before);
}
