#include "Engine/Base/Contrast.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"

#include <cstdlib>

namespace {

/// The share of the pixels that are dark, or light.
double shareOf(const std::vector<eRgb>& pixels, bool dark)
{
    const auto matching = std::count_if(pixels.begin(), pixels.end(), [dark](eRgb pixel) {
        return dark ? relativeLuminance(pixel) < 0.1 : relativeLuminance(pixel) > 0.6;
    });
    return pixels.empty() ? 0 : static_cast<double>(matching) / static_cast<double>(pixels.size());
}

// A high-contrast desktop theme has no dark variant, and GTK_THEME overrides the program's wish for one. The program
// starts in its dark scheme all the same, and the controls that the toolkit draws are dark with it.
TEST(Scheme, UnderAHighContrastDesktopThemeEveryPaneStartsDark)
{
    const wxString project = writeJourneyProject(
        "<desktop name='One'><window type='BookmarkOverview'/><window type='ChannelsInspector'/></desktop>",
        {"a.vdxlog"});
    writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 1});
    setenv("GTK_THEME", "HighContrast", 1);
    eProgram program({project});
    unsetenv("GTK_THEME");
    program.waitForFrame();
    program.waitForTrace("Status: a.vdxlog");
    eProgram::saveScreenshot("high-contrast");

    const eScreenRect frame = eProgram::activeWindowRect();
    EXPECT_GT(shareOf(eProgram::pixelsOf({frame.left, frame.top, frame.width, 20}), true), 0.8) << "the menu bar";
    // Letters are light, but thin: no row across the panes is mostly light, as a light list's headings would be.
    const std::vector<eRgb> pixels = eProgram::pixelsOf(frame);
    ASSERT_EQ(std::ssize(pixels), static_cast<std::ptrdiff_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
        ASSERT_LT(shareOf({row, row + frame.width}, false), 0.3) << y;
    }
    program.quit();
}

}  // namespace
