#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/JourneySteps.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"

#include <algorithm>

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

constexpr eRgb kFunctionName{255, 128, 0};
constexpr eRgb kChannelName{255, 215, 3};
constexpr eRgb kConstantName{55, 130, 214};
constexpr eRgb kError{255, 0, 0};
constexpr eRgb kFirstTrace{249, 210, 11};
constexpr eRgb kReportBand{64, 64, 80};

/// A part of the graph log's plot that the maths editor does not cover.
constexpr eScreenRect kPlot{330, 300, 200, 600};

/// Which pixels have about that colour: letters and lines are smoothed.
std::vector<bool> shapeOf(eRgb colour, const eScreenRect& area)
{
    constexpr int kTolerance = 50;
    std::vector<bool> shape;
    for (const eRgb pixel : eProgram::pixelsOf(area)) {
        shape.push_back(std::abs(pixel.red - colour.red) + std::abs(pixel.green - colour.green) +
                            std::abs(pixel.blue - colour.blue) <
                        kTolerance);
    }
    return shape;
}

bool shows(eRgb colour, const eScreenRect& area)
{
    return std::ranges::count(shapeOf(colour, area), true) > 0;
}

wxString writeProject(const std::string& windows)
{
    wxString project = writeJourneyProject("<desktop>" + windows + "</desktop>", {"a.vdxlog"}, "<tab name='One'/>");
    writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 1});
    return project;
}

void closeMathsEditor(eProgram& program)
{
    eProgram::press("alt+o");
    program.waitForFrame();
}

void chooseChannel(eProgram& program, const std::string& opener, const wxString& search)
{
    const eScreenRect before = eProgram::activeWindowRect();
    eProgram::press(opener);
    program.waitUntil("the channel chooser", [&] { return eProgram::activeWindowRect() != before; });
    eProgram::type(search);
    eProgram::press("Return");
    program.waitUntil("the chooser to close", [&] { return eProgram::activeWindowRect() == before; });
}

/// Writes "max( '@PACE' , floor )" from the lists, and goes wrong on the way.
void writeFormula(eProgram& program)
{
    const eScreenRect dialog = eProgram::activeWindowRect();
    const eScreenRect formula{dialog.left + 10, dialog.top + dialog.height / 4, dialog.width / 2, dialog.height / 4};
    eProgram::type("\t\t\t\t\t\t\t\t\tmax\n\t\t@pace\n,");
    eProgram::press("Tab Tab Tab Tab Tab Tab Return shift+Return");
    for (const eRgb colour : {kFunctionName, kChannelName, kConstantName, kError})
        program.waitUntil("the formula's colours", [&] { return shows(colour, formula); });

    eProgram::click(formula.left + formula.width, formula.top + formula.height);
    eProgram::type(")");
    program.waitUntil("the error to go", [&] { return !shows(kError, formula); });
    eProgram::saveScreenshot("formula");
}

}  // namespace

TEST(Maths, AChannelFromAnAliasAndAConstantIsDrawnFollowsTheConstantAndComesBack)
{
    const wxString project = writeProject("<window type='GraphLog'/>");
    std::vector<bool> trace;
    {
        eProgram program({project});
        program.waitForFrame();
        openMathsEditor(program);
        addToMaths(program, kAddConstant, "Constant Editor");
        eProgram::type("floor\t1234567.891");
        confirmInMaths(program);

        addToMaths(program, kAddAlias, "Alias Editor");
        eProgram::type("@PACE\t");
        chooseChannel(program, "F4", "ecu speed");
        confirmInMaths(program);

        addToMaths(program, kAddChannel, "Channel Editor");
        eProgram::type("held");
        writeFormula(program);
        confirmInMaths(program);

        eProgram::press("Home Down Return");
        program.waitForDialog("Constant Editor");
        confirmInMaths(program);
        closeMathsEditor(program);
        savedLayout(program);
        EXPECT_THAT(fileContent(sandbox().path("Dir/Run.tmmath")),
                    testing::AllOf(HasSubstr("\"1234567.891\""), HasSubstr("max( '@PACE' , floor )")));

        chooseChannel(program, "Insert", "held");
        openMathsEditor(program);
        eProgram::press("Home Down Return");
        program.waitForDialog("Constant Editor");
        const std::vector<bool> flat = shapeOf(kFirstTrace, kPlot);
        eProgram::type("\t100");
        confirmInMaths(program);
        program.waitUntil("the trace to change",
                          [&] { return shows(kFirstTrace, kPlot) && shapeOf(kFirstTrace, kPlot) != flat; });
        closeMathsEditor(program);
        eProgram::saveScreenshot("math-trace");
        trace = shapeOf(kFirstTrace, kPlot);
        program.quit();
    }
    eProgram program({project});
    program.waitForFrame();
    program.waitUntil("the same trace", [&] { return shapeOf(kFirstTrace, kPlot) == trace; });
    program.quit();
}

TEST(Maths, ANewReportsBookmarksShowInTheOverviewAndTheGraphLog)
{
    eProgram program({writeProject("<window type='BookmarkOverview' p='200'/><window type='GraphLog' p='300'/>")});
    program.waitForFrame();
    const eScreenRect caption =
        program.waitForColour(kActiveCaptionColour, [](eScreenRect place) { return place.width > 300; });
    const eScreenRect firstRow{caption.left, caption.top + caption.height + 48, 100, 25};
    const auto clickTool = [&](int tool) {
        eProgram::click(caption.left + 12 + 25 * tool, caption.top + caption.height + 12);
    };

    clickTool(1);
    program.waitForDialog("Maths Editor");
    addToMaths(program, kAddReport, "Report Editor");
    eProgram::type("Fast\t");
    eProgram::press("End");
    eProgram::type("\t1.5\t@SPEED\t\t\t150");
    confirmInMaths(program);
    closeMathsEditor(program);

    const std::vector<eRgb> noRow = eProgram::pixelsOf(firstRow);
    clickTool(0);
    program.answer("Report: Fast");
    program.waitForFrame();
    program.waitUntil("a row in the overview", [&] { return eProgram::pixelsOf(firstRow) != noRow; });
    eProgram::click(firstRow.left + 50, firstRow.top + 10);
    program.waitForColour(kReportBand, [](eScreenRect band) { return band.height > 300; });
    eProgram::saveScreenshot("report");
    program.quit();
}

TEST(Maths, GroupsTakeDraggedItemsAndACutImportChangesNothing)
{
    // Places in the maths editor, from the top left of its inside.
    constexpr int kFirstRow = 78;
    constexpr int kRowHeight = 23;
    constexpr int kNameColumn = 60;
    constexpr int kImportTool = 20;
    constexpr int kExportTool = 57;
    constexpr int kToolRow = 21;
    const auto clickTool = [](int x) {
        const eScreenRect dialog = eProgram::activeWindowRect();
        eProgram::click(dialog.left + x, dialog.top + kToolRow);
    };

    const wxString project = writeProject("<window type='GraphLog'/>");
    const wxString exported = sandbox().path("exported.tmmath");
    const wxString projectMaths = sandbox().path("Dir/Run.tmmath");
    eProgram program({project});
    program.waitForFrame();
    openMathsEditor(program);
    addToMaths(program, kAddGroup, "Create Group");
    eProgram::type("Engine");
    confirmInMaths(program);
    addToMaths(program, kAddConstant, "Constant Editor");
    eProgram::type("k\t2");
    confirmInMaths(program);

    const eScreenRect dialog = eProgram::activeWindowRect();
    eProgram::drag(dialog.left + kNameColumn, dialog.top + kFirstRow + kRowHeight, dialog.left + kNameColumn,
                   dialog.top + kFirstRow);
    eProgram::press("Home Right");
    eProgram::saveScreenshot("maths-groups");
    clickTool(kExportTool);
    program.chooseFile("Export maths", exported);
    program.waitForDialog("Maths Editor");
    program.waitUntil("the export", [&] { return wxFileExists(exported); });
    EXPECT_THAT(fileContent(exported), HasSubstr("<group name=\"Engine\" isLocked=\"0\">\n"
                                                 "      <member kind=\"constant\" name=\"k\"/>"));
    closeMathsEditor(program);
    savedLayout(program);
    const std::string saved = fileContent(projectMaths);
    EXPECT_THAT(saved, HasSubstr("<member kind=\"constant\" name=\"k\"/>"));

    openMathsEditor(program);
    waitForStillWindow(program);  // the tree is painted
    const eScreenRect rows{dialog.left + kNameColumn, dialog.top + kFirstRow + kRowHeight, 300, 10 * kRowHeight};
    const std::vector<eRgb> tree = eProgram::pixelsOf(rows);
    const std::string whole = fileContent(exported);
    clickTool(kImportTool);
    program.chooseFile("Import maths file", sandbox().write("cut.tmmath", whole.substr(0, whole.size() / 2)));
    program.answer("File '");
    program.waitForDialog("Maths Editor");
    waitForStillWindow(program);  // painted again where the message lay
    eProgram::saveScreenshot("maths-cut-import");
    EXPECT_TRUE(eProgram::pixelsOf(rows) == tree);
    EXPECT_EQ(fileContent(projectMaths), saved);
    closeMathsEditor(program);
    savedLayout(program);
    EXPECT_EQ(fileContent(projectMaths), saved);
    program.quit();
}
