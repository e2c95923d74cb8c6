#include "Engine/Base/Files.h"
#include "Engine/Track/TrackSegment.h"
#include "Platform/Paths.h"
#include "Support/Engine/JourneySteps.h"
#include "Support/Engine/Program.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <wx/filename.h>
#include <wx/utils.h>

using testing::AllOf;
using testing::HasSubstr;

namespace {

constexpr eRgb kStartHandle{0, 255, 0};
constexpr eRgb kDrivenLine{16, 128, 16};
constexpr eRgb kBestSection{53, 212, 119};
constexpr eRgb kVideoRed{128, 0, 0};

/// The first tool of the pane that fills the left of the desktop: the graph log's CSV export, the video's opening.
constexpr int kFirstPaneToolX = 286;
constexpr int kFirstPaneToolY = 125;

/// The screen's pixels of about that colour, as points.
std::vector<std::pair<int, int>> pointsOf(const eScreenRect& area, const std::function<bool(eRgb)>& matches)
{
    std::vector<std::pair<int, int>> points;
    const std::vector<eRgb> pixels = eProgram::pixelsOf(area);
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        if (matches(pixels[index]))
            points.emplace_back(area.left + static_cast<int>(index) % area.width,
                                area.top + static_cast<int>(index) / area.width);
    }
    return points;
}

std::vector<std::pair<int, int>> pointsOf(const eScreenRect& area, eRgb colour)
{
    return pointsOf(area, [colour](eRgb pixel) { return pixel == colour; });
}

/// In the lap editor's map, drags the start line's handle to the far left of the driven line.
void moveStartLine(eProgram& program)
{
    eProgram::press("F5");
    program.waitForDialog(std::string(theAppCaption));
    eProgram::press("Return");
    program.waitForDialog("Lap Editor");
    const eScreenRect dialog = eProgram::activeWindowRect();
    const eScreenRect map{dialog.left + 300, dialog.top + 80, dialog.width - 310, dialog.height - 200};

    // "Set start point", below the list of laps, works once the map has been drawn.
    program.waitForColour(segmentTypeColour({}));
    waitForStillWindow(program);
    eProgram::click(dialog.left + 150, dialog.top + dialog.height - 114);
    std::vector<std::pair<int, int>> handle;
    program.waitUntil("the start line's handle", [&] {
        handle = pointsOf(map, kStartHandle);
        return handle.size() >= 4;
    });
    eProgram::saveScreenshot("start-editor");
    int x = 0, y = 0;
    for (const auto& [pointX, pointY] : handle) {
        x += pointX;
        y += pointY;
    }
    x /= static_cast<int>(handle.size());
    y /= static_cast<int>(handle.size());
    const std::vector<std::pair<int, int>> line = pointsOf(map, kDrivenLine);
    ASSERT_FALSE(line.empty());
    const auto [toX, toY] = *std::ranges::min_element(line);
    eProgram::drag(x, y, toX + 1, toY);
    program.waitUntil("the line to leave the editor", [&] { return pointsOf(map, kDrivenLine).empty(); });
    eProgram::saveScreenshot("start-line");
    eProgram::press("Return");
    program.waitForFrame();
}

/// Longer than the log, in plain dark red.
wxString makeVideo(const wxString& path)
{
    const eProgramResult result =
        runProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=0x800000:size=160x90:rate=5", "-t",
                    "600", "-pix_fmt", "yuv420p", "-bf", "0", "file:" + path});
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed: " + result.errors);
    return path;
}

std::string sideFile(const wxString& folder, const char* log)
{
    return fileContent(joinPath(folder, wxString(log) + ".tmdata"));
}

/// What the day's project folder must hold, here and after the import.
void expectTheDayIn(const wxString& folder, const wxString& name)
{
    const auto file = [&](const char* extension) { return fileContent(joinPath(folder, name + "." + extension)); };
    EXPECT_THAT(file("tmproject"), AllOf(HasSubstr(R"("a.vdxlog")"), HasSubstr(R"("b.vdxlog")")));
    EXPECT_THAT(file("tmlayout"), testing::ContainsRegex(R"(<desktop name="Video"[^>]* active="1")"));
    EXPECT_THAT(file("tmmath"), AllOf(HasSubstr("Doubled"), HasSubstr("'@SPEED' * 2"), HasSubstr("Fast")));
    for (const char* log : {"a", "b"})
        EXPECT_THAT(sideFile(folder, log), AllOf(HasSubstr("lapSource=\"2\""), HasSubstr("<mercatorStart"))) << log;
}

}  // namespace

TEST(CircuitDay, FromANewProjectToAnArchiveThatOpensInAnotherHome)
{
    // The day plays a video; the other journeys keep the program's leak check.
    eProgram::checkLeaksAtExit(false);
    const wxString folder = userPath("PROJECTS/Spa");
    const wxString csv = sandbox().path("lap.csv");
    {
        eProgram program;
        program.waitForDialog("Quintrel TRACEMILL");
        const eScreenRect selector = eProgram::activeWindowRect();
        eProgram::click(selector.left + selector.width / 8, selector.top + selector.height * 78 / 100);
        program.waitForDialog("Project location");
        waitForStillWindow(program);
        waitForStillWindow(program);
        eProgram::type("Spa");
        eProgram::press("Return");
        program.waitForFrame();

        openTwoCircuitLogs(program, folder);
        waitForStillWindow(program);
        eProgram::saveScreenshot("day-logs");

        moveStartLine(program);
        waitForStillWindow(program);
        eProgram::saveScreenshot("day-laps");

        // The first lap of each log, compared by distance.
        clickToggle(program, 2, kBase);
        clickToggle(program, 8, kCompare);
        const eScreenRect frame = eProgram::activeWindowRect();
        const eScreenRect axis{frame.left + 300, frame.top + frame.height - 55, 1000, 25};
        // A comparison starts on the distance axis; the switch goes to time and back.
        waitForStillWindow(program);
        eProgram::click(frame.left + 700, frame.top + 600);
        waitForStillWindow(program);
        eProgram::saveScreenshot("day-distance");
        const std::vector<eRgb> distanceAxis = eProgram::pixelsOf(axis);
        eProgram::press("t");
        program.waitUntil("the time axis", [&] { return eProgram::pixelsOf(axis) != distanceAxis; });
        waitForStillWindow(program);
        eProgram::saveScreenshot("day-time");
        eProgram::press("t");
        program.waitUntil("the distance axis", [&] { return eProgram::pixelsOf(axis) == distanceAxis; });

        openMathsEditor(program);
        addToMaths(program, kAddChannel, "Channel Editor");
        eProgram::type("Doubled");
        const eScreenRect channelEditor = eProgram::activeWindowRect();
        eProgram::click(channelEditor.left + channelEditor.width / 4, channelEditor.top + channelEditor.height * 3 / 8);
        eProgram::type("'@SPEED' * 2");
        eProgram::saveScreenshot("day-channel");
        confirmInMaths(program);
        addToMaths(program, kAddReport, "Report Editor");
        eProgram::type("Fast\t");
        eProgram::press("End");
        eProgram::type("\t1.5\t@SPEED\t\t\t150");
        confirmInMaths(program);
        eProgram::saveScreenshot("day-maths");
        eProgram::press("alt+o");
        program.waitForFrame();

        // The CSV of the graph log's tab.
        eProgram::click(frame.left + kFirstPaneToolX, frame.top + kFirstPaneToolY);
        program.waitForDialog("CSV export settings");
        eProgram::saveScreenshot("day-csv");
        eProgram::press("Return");
        program.chooseFile("Export raw data to CSV", csv);
        program.waitUntil("the CSV", [&] { return wxFileExists(csv) && !fileContent(csv).empty(); });
        program.waitForFrame();

        eProgram::press("ctrl+2");
        program.waitForColour(kBestSection, [](eScreenRect column) { return column.height > 300; });
        waitForStillWindow(program);
        eProgram::saveScreenshot("day-sections");

        eProgram::press("ctrl+4");
        waitForStillWindow(program);
        eProgram::click(frame.left + kFirstPaneToolX, frame.top + kFirstPaneToolY);
        program.chooseFile("Open video file", makeVideo(joinPath(folder, "Onboard.mp4")));
        program.answer("This video file does not contain supported metadata.");
        program.waitForFrame();
        program.waitForColour(kVideoRed,
                              [](eScreenRect picture) { return picture.width > 300 && picture.height > 200; });
        eProgram::saveScreenshot("day-video");

        const wxString project = joinPath(folder, "Spa.tmproject");
        wxRemoveFile(project);
        eProgram::press("ctrl+s");
        program.waitUntil("the project to be saved", [&] { return wxFileExists(project); });
        eProgram::press("ctrl+shift+p");
        program.waitForDialog("Project location");
        waitForStillWindow(program);
        waitForStillWindow(program);
        eProgram::press("Return");
        program.answer("Videos are not packed into the archive.");
        program.answer("Project packed successfully.");
        program.quit();
    }
    expectTheDayIn(folder, "Spa");
    EXPECT_THAT(fileContent(joinPath(folder, "Spa.tmproject")), HasSubstr(R"(rawPath="Onboard.mp4")"));
    const std::string exported = fileContent(csv);
    EXPECT_TRUE(exported.starts_with("TIME;ecu.speed;ecu.rpm;ecu.tps;ecu.brakePress;ecu.gear;\r\n0.000;0.0;"));
    EXPECT_GT(std::ranges::count(exported, '\n'), 1000);

    // The archive alone goes to another computer.
    const wxString archive = sandbox().path("Stick/Spa.tmarchive");
    ensureFolder(sandbox().path("Stick"));
    ASSERT_TRUE(wxRenameFile(userPath("PROJECTS/Spa 2/Spa.tmarchive"), archive));
    ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));

    ensureFolder(sandbox().path("another home"));
    wxSetEnv("HOME", sandbox().path("another home"));
    eProgram program({archive});
    program.waitForDialog("Project location");
    waitForStillWindow(program);
    eProgram::press("Return");
    // The video stayed behind, and the project keeps it in its list, looked for in its own folder.
    program.answer("The project in archive '" + archive.utf8_string() + "' named '" +
                   joinPath(folder, "Onboard.mp4").utf8_string() + "', outside its own folder.");
    program.answer("These files of the project could not be opened. They stay in its list.");
    program.waitForFrame();
    program.waitUntil("both logs",
                      [&] { return program.trace().find("Status: a.vdxlog, b.vdxlog\n") != std::string::npos; });
    waitForStillWindow(program);
    eProgram::saveScreenshot("day-imported");
    program.quit();
    expectTheDayIn(userPath("PROJECTS/Imported Project"), "Imported Project");
    EXPECT_THAT(fileContent(userPath("PROJECTS/Imported Project/Imported Project.tmproject")),
                HasSubstr("Onboard.mp4"));
}
