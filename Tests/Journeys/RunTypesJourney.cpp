#include "Engine/Base/Files.h"
#include "Platform/Paths.h"
#include "Support/Engine/JourneySteps.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;

namespace {

struct eRunDay {
    const char* name;
    eProjectType type;
    const char* typeText;  ///< as the project file names it
    const char* desktop;   ///< one that the type's default layout has
};

class RunTypes : public testing::TestWithParam<eRunDay> {};

/// Picks the type's picture in the selector, the second row's four pictures from left to right.
void makeProject(eProgram& program, const eRunDay& day)
{
    program.waitForDialog("Quintrel TRACEMILL");
    const eScreenRect selector = eProgram::activeWindowRect();
    const int column = static_cast<int>(day.type);
    eProgram::click(selector.left + selector.width * (2 * column + 1) / 8, selector.top + selector.height * 78 / 100);
    program.waitForDialog("Project location");
    eProgram::type(day.name);
    eProgram::press("Return");
    program.waitForFrame();
}

}  // namespace

TEST_P(RunTypes, ADayOfEachKindOpensItsLogsAndComesBackAfterARestart)
{
    const eRunDay& day = GetParam();
    const wxString folder = userPath(wxString("PROJECTS/") + day.name);
    const wxString project = joinPath(folder, wxString(day.name) + ".tmproject");
    {
        eProgram program;
        makeProject(program, day);
        for (const std::uint32_t seed : {1U, 2U}) {
            const wxString log = joinPath(folder, seed == 1 ? "first.vdxlog" : "second.vdxlog");
            writeSimulatedLog(log, {.type = day.type, .seed = seed});
            eProgram::press("ctrl+o");
            program.chooseFile("Open data log", log);
            program.waitForTrace(seed == 1 ? "Status: first.vdxlog\n" : "Status: first.vdxlog, second.vdxlog\n");
            program.waitForFrame();
        }
        waitForStillWindow(program);
        eProgram::saveScreenshot(std::string("run-") + day.name);
        program.quit();
    }
    EXPECT_THAT(fileContent(project), AllOf(HasSubstr(std::string("type=\"") + day.typeText + "\""),
                                            HasSubstr(R"("first.vdxlog")"), HasSubstr(R"("second.vdxlog")")));
    EXPECT_THAT(fileContent(joinPath(folder, wxString(day.name) + ".tmlayout")),
                HasSubstr(std::string("<desktop name=\"") + day.desktop + "\""));

    eProgram program({project});
    program.waitForTrace("Status: first.vdxlog, second.vdxlog\n");
    program.waitForFrame();
    program.quit();
}

INSTANTIATE_TEST_SUITE_P(Journeys, RunTypes,
                         testing::Values(eRunDay{"Stage", eProjectType::Rally, "Rally", "Split times"},
                                         eRunDay{"Strip", eProjectType::Drag, "Drag", "Times"},
                                         eRunDay{"Rollers", eProjectType::Dyno, "Dyno", "Pull"}),
                         [](const testing::TestParamInfo<eRunDay>& info) { return std::string(info.param.typeText); });
