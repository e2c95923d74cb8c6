#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"

#include <regex>

#include <gmock/gmock.h>

namespace {

constexpr eRgb kActiveCaption{0, 122, 204};
constexpr eRgb kFullSizeCaption{56, 181, 76};
constexpr const char* kThreeDesktops = "<desktop name='A' active='1'/><desktop name='B'/><desktop name='C'/>";

/// Saves the project with the keys, and reads from its layout which desktop is current.
std::string currentDesktop(eProgram& program, const std::string& saveKeys = "ctrl+s")
{
    const wxString layout = sandbox().path("Dir/Run.tmlayout");
    wxRemoveFile(layout);
    eProgram::press(saveKeys);
    program.waitUntil("the layout to be saved", [&] { return wxFileExists(layout); });

    const std::string text = fileContent(layout);
    std::smatch match;
    std::regex_search(text, match, std::regex(R"x(<desktop name="(\w+)"[^>]*active="1")x"));
    return match[1];
}

}  // namespace

TEST(Keyboard, EachPressStepsOneDesktop)
{
    eProgram program({writeJourneyProject(kThreeDesktops)});
    program.waitForFrame();

    const std::pair<const char*, const char*> steps[] = {
        {"ctrl+Tab", "B"}, {"ctrl+Tab", "C"}, {"ctrl+Tab", "A"},        {"ctrl+shift+Tab", "C"},  {"ctrl+Prior", "B"},
        {"ctrl+5", "B"},   {"ctrl+1", "A"},   {"ctrl+l ctrl+Tab", "B"}, {"ctrl+f ctrl+Tab", "C"},
    };
    for (const auto& [keys, desktop] : steps) {
        eProgram::press(keys);
        EXPECT_EQ(currentDesktop(program), desktop) << keys;
    }
    program.quit();
}

TEST(Keyboard, TabMovesBetweenPanesAndToFullSize)
{
    eProgram program({writeJourneyProject("<desktop><window type='BookmarkOverview'/></desktop>")});
    program.waitForFrame();
    const auto waitForCaption = [&](eRgb colour, const std::function<bool(eScreenRect)>& isPlaced) {
        eScreenRect caption;
        program.waitUntil("a caption", [&] {
            caption = eProgram::findColour(colour);
            return !caption.isEmpty() && isPlaced(caption);
        });
        return caption;
    };
    const eScreenRect first = waitForCaption(kActiveCaption, [](eScreenRect caption) { return caption.left > 200; });
    const auto isFirst = [&](eScreenRect caption) { return caption == first; };

    eProgram::pressWhileHolding("Tab", "Left");
    waitForCaption(kActiveCaption, [&](eScreenRect caption) { return caption.left + caption.width <= first.left; });
    eProgram::pressWhileHolding("Tab", "Right");
    waitForCaption(kActiveCaption, isFirst);

    eProgram::pressWhileHolding("Tab", "space");
    waitForCaption(kFullSizeCaption, [&](eScreenRect caption) { return caption.width >= first.width; });
    eProgram::press("Escape");
    waitForCaption(kActiveCaption, isFirst);
    program.quit();
}
