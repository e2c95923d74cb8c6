#include "Support/Engine/JourneySteps.h"

#include "Platform/Paths.h"
#include "Support/Logs/SimulatedLog.h"

#include <cstdlib>
#include <vector>

eScreenRect selectRow(eProgram& program, int row)
{
    constexpr eRgb kHighlight{0, 122, 204};
    constexpr int kListTop = 140;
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
    return {list.left, highlight.top, list.width, highlight.height};
}

void clickToggle(eProgram& program, int row, eToggle toggle)
{
    constexpr int kToggleWidth = 24;
    const eScreenRect place = selectRow(program, row);
    eProgram::click(place.left + place.width - toggle * kToggleWidth - kToggleWidth / 2, place.top + place.height / 2);
}

void waitForStillWindow(eProgram& program)
{
    constexpr int kStillPolls = 12;
    const eScreenRect frame = eProgram::activeWindowRect();
    std::vector<eRgb> before;
    int unchanged = 0;
    program.waitUntil("the window to settle", [&] {
        std::vector<eRgb> now = eProgram::pixelsOf(frame);
        unchanged = now == before ? unchanged + 1 : 0;
        before = std::move(now);
        return unchanged >= kStillPolls;
    });
}

void openTwoCircuitLogs(eProgram& program, const wxString& folder)
{
    for (const std::uint32_t seed : {1U, 2U}) {
        const wxString log = joinPath(folder, seed == 1 ? "a.vdxlog" : "b.vdxlog");
        eProgram::press("ctrl+o");
        program.chooseFile("Open data log", writeSimulatedLog(log, {.laps = 2, .seed = seed}).path);
        program.waitForTrace(seed == 1 ? "Status: a.vdxlog\n" : "Status: a.vdxlog, b.vdxlog\n");
        program.waitForFrame();
    }
}

void openMathsEditor(eProgram& program)
{
    eProgram::press("F7");
    program.waitForDialog("Maths Editor");
}

void addToMaths(eProgram& program, eAddMenuEntry entry, const std::string& editor)
{
    const eScreenRect dialog = eProgram::activeWindowRect();
    eProgram::click(dialog.left + dialog.width - 40, dialog.top + 60);
    std::string keys;
    for (int i = 0; i < entry; ++i)
        keys += "Down ";
    program.pressInMenu(keys + "Return");
    program.waitForDialog(editor);
}

void confirmInMaths(eProgram& program)
{
    eProgram::press("alt+o");
    program.waitForDialog("Maths Editor");
}
