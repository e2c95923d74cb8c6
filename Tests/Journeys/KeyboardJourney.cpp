#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"

#include <regex>

#include <gmock/gmock.h>

namespace {

constexpr eRgb kFullSizeCaption{56, 181, 76};
constexpr const char* kThreeDesktops = "<desktop name='A' active='1'/><desktop name='B'/><desktop name='C'/>";

/// Saves the project, and reads from its layout which desktop is current.
std::string currentDesktop(eProgram& program)
{
    const std::string text = savedLayout(program);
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
    eProgram program({writeJourneyProject(
        "<desktop><y-list><window type='GraphLog'/><window type='BookmarkOverview'/></y-list></desktop>")});
    program.waitForFrame();
    const auto waitForActivePane = [&](const std::function<bool(eScreenRect)>& isPlaced) {
        return program.waitForColour(kActiveCaptionColour, isPlaced);
    };
    const eScreenRect upper = waitForActivePane([](eScreenRect caption) { return caption.width > 1000; });

    eProgram::pressWhileHolding("Tab", "Down");
    const eScreenRect lower = waitForActivePane([&](eScreenRect caption) { return caption.top > upper.top + 100; });

    eProgram::pressWhileHolding("Tab", "space");
    program.waitForColour(kFullSizeCaption, [&](eScreenRect caption) { return caption.top == upper.top; });
    eProgram::press("Escape");
    waitForActivePane([&](eScreenRect caption) { return caption == lower; });

    // Releasing Tab without a move would go on to the side panel.
    eProgram::pressWhileHolding("Tab", "Up");
    waitForActivePane([&](eScreenRect caption) { return caption == upper; });
    program.quit();
}

TEST(Keyboard, AShortcutReboundInTheWizardWorksAfterARestart)
{
    const wxString project = writeJourneyProject(kThreeDesktops);
    {
        eProgram program({project});
        program.waitForFrame();
        program.chooseFromMenu("alt+t", "u");
        program.waitForDialog("Shortcuts wizard");

        // The rows are in the order of the alphabet, and GTK takes no key of the keypad as an accelerator.
        eProgram::press("Down Down Down Down Down Return ctrl+KP_Add");
        eProgram::saveScreenshot("wizard");
        eProgram::press("Tab Tab Tab space");
        program.quit();
    }
    eProgram program({project});
    program.waitForFrame();
    eProgram::press("ctrl+Tab ctrl+KP_Add");
    EXPECT_EQ(currentDesktop(program), "B");
    program.quit();
}

TEST(Keyboard, F8OpensAndClosesCoachMode)
{
    eProgram program({writeJourneyProject()});
    program.waitForFrame();
    eProgram::press("F8");
    program.waitForFrame("Coach mode");
    program.waitForColour({255, 230, 0});
    eProgram::press("F8");
    program.waitForFrame();
    EXPECT_TRUE(eProgram::findColour({255, 230, 0}).isEmpty());
    program.quit();
}
