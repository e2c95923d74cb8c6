#include "Engine/Base/Files.h"
#include "Platform/Paths.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>
#include <wx/utils.h>

using testing::AllOf;
using testing::HasSubstr;

namespace {

// The log manager's toggles, counted from its right edge.
enum eToggle { kExclude, kCompare, kBase };

/// Selects the row by keys, and finds it on the screen by its highlight.
void clickToggle(eProgram& program, int row, eToggle toggle)
{
    constexpr eRgb kHighlight{0, 122, 204};
    constexpr int kListTop = 140;
    constexpr int kToggleWidth = 24;
    const eScreenRect frame = eProgram::activeWindowRect();
    const eScreenRect list{frame.left, frame.top + kListTop, 262, 400};
    eScreenRect highlight;
    const auto pressAndFollow = [&](const char* key) {
        const eScreenRect before = highlight;
        eProgram::press(key);
        program.waitUntil("the selection to move", [&] {
            highlight = eProgram::findColour(kHighlight, list);
            return !highlight.isEmpty() && highlight.height < 30 && highlight.top != before.top;
        });
    };

    eProgram::click(list.left + 60, list.top + 110);
    program.waitUntil("a selected row", [&] {
        highlight = eProgram::findColour(kHighlight, list);
        return !highlight.isEmpty() && std::abs(highlight.top - list.top - 100) < 15;
    });
    pressAndFollow("Home");
    for (int step = 0; step < row; ++step)
        pressAndFollow("Down");
    eProgram::click(list.left + list.width - toggle * kToggleWidth - kToggleWidth / 2,
                    highlight.top + highlight.height / 2);
}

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
        for (const std::uint32_t seed : {1U, 2U}) {
            const wxString log = joinPath(folder, seed == 1 ? "a.vdxlog" : "b.vdxlog");
            eProgram::press("ctrl+o");
            program.chooseFile("Open data log", writeSimulatedLog(log, {.laps = 2, .seed = seed}).path);
            program.waitForTrace(seed == 1 ? "Status: a.vdxlog\n" : "Status: a.vdxlog, b.vdxlog\n");
            program.waitForFrame();
        }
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
