#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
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

}  // namespace

/// scripts/demo-layout runs this with TRACEMILL_DEMO_LAYOUT naming the file that the build ships, to save it again.
TEST(Demo, ShipsTheDesktopsThatTheProgramSavesForTheUntouchedDemo)
{
    // The demo without its desktops, which opens with the default ones.
    const wxString folder = sandbox().path("Demo");
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxArrayString files;
    wxDir::GetAllFiles(dataPath("Demo"), &files, {}, wxDIR_FILES);
    for (const wxString& file : files) {
        if (lowerExtension(file) != "tmlayout")
            ASSERT_TRUE(wxCopyFile(file, joinPath(folder, wxFileName(file).GetFullName())));
    }
    const wxString project = joinPath(folder, "Demo.tmproject");
    {
        eProgram program({project});
        program.waitForTrace("Status: Practice.vdxlog, Qualifying.vdxlog\n");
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
