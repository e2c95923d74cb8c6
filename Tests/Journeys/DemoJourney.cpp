#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Platform/Paths.h"
#include "Support/Engine/Program.h"
#include "Support/Sandbox.h"

#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

/// The sizes in pixels ("w", "h") follow the screen, the arrangement is in the proportions.
std::string withoutSizes(const std::string& layout)
{
    static const std::regex kSize(R"( [wh]="-?[0-9]+")");
    return std::regex_replace(layout, kSize, "");
}

/// A copy of the built demo in the sandbox, with or without its desktops; gives the project's path.
wxString copyOfTheDemo(bool withDesktops)
{
    const wxString folder = sandbox().path("Demo");
    EXPECT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxArrayString files;
    wxDir::GetAllFiles(dataPath("Demo"), &files, {}, wxDIR_FILES);
    for (const wxString& file : files) {
        if (withDesktops || lowerExtension(file) != "tmlayout")
            EXPECT_TRUE(wxCopyFile(file, joinPath(folder, wxFileName(file).GetFullName())));
    }
    return joinPath(folder, "Demo.tmproject");
}

/// Those of the default desktops, through which the journey goes round to the first again.
constexpr int kDesktops = 4;

}  // namespace

/// scripts/demo-layout runs this with TRACEMILL_DEMO_LAYOUT naming the file that the build ships, to save it again.
TEST(Demo, ShipsTheDesktopsThatTheProgramSavesForTheUntouchedDemo)
{
    // Without its desktops, the demo opens with the default ones.
    const wxString project = copyOfTheDemo(false);
    {
        eProgram program({project});
        program.waitForTrace("Status: Practice.vdxlog, Qualifying.vdxlog\n");
        // A desktop's panes are made as it is first shown, and then save every setting that they have: each is
        // shown once, so that the file is what the demo saves however far it has been looked at, and a new setting
        // of a pane counts.
        program.waitForFrame();
        for (int desktop = 0; desktop < kDesktops; ++desktop)
            eProgram::press("ctrl+Tab");
        program.quit();
    }
    const std::string saved = fileContent(replaceExtension(project, "tmlayout"));
    ASSERT_FALSE(saved.empty());

    wxString target;
    if (wxGetEnv("TRACEMILL_DEMO_LAYOUT", &target)) {
        std::ofstream(toUtf8(target), std::ios::binary) << saved;
        return;
    }
    EXPECT_EQ(withoutSizes(fileContent(dataPath("Demo/Demo.tmlayout"))), withoutSizes(saved))
        << "scripts/demo-layout saves the demo's desktops again.";
}

TEST(Demo, ADamagedSideFileIsToldAsItsLogLoadsAndKeptWhole)
{
    const wxString project = copyOfTheDemo(true);
    const wxString folder = wxPathOnly(project);
    const std::string practice = fileContent(joinPath(folder, "Practice.tmdata"));
    const std::string cut = practice.substr(0, practice.size() / 2);
    const std::string notXml = "\x1f\x8b\x08 these bytes are no XML";
    std::ofstream(toUtf8(joinPath(folder, "Practice.tmdata")), std::ios::binary) << cut;
    std::ofstream(toUtf8(joinPath(folder, "Qualifying.tmdata")), std::ios::binary) << notXml;

    eProgram program({project});
    for (const char* log : {"Practice", "Qualifying"}) {
        program.acknowledgeWarning(
            "The bookmarks and lap settings in '" + toUtf8(joinPath(folder, log)) +
            ".tmdata' could not be read: the log is shown without them. The file has been kept as '" + log +
            ".tmdata.unread'.");
    }
    program.waitForTrace("Status: Practice.vdxlog, Qualifying.vdxlog\n");
    eProgram::saveScreenshot("damaged-side-files-loaded");
    program.quit();
    EXPECT_EQ(fileContent(joinPath(folder, "Practice.tmdata.unread")), cut);
    EXPECT_EQ(fileContent(joinPath(folder, "Qualifying.tmdata.unread")), notXml);
    for (const char* sideFile : {"Practice.tmdata", "Qualifying.tmdata"})
        EXPECT_TRUE(isXmlFile(joinPath(folder, sideFile))) << sideFile;
}
