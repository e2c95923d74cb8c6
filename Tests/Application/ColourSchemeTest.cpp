// The demo in the main frame, in the dark and in the light scheme: every window of one session takes the one scheme.

#include "Application/Commands.h"
#include "Application/ZorFrame.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "UI/Panes/CommandIds.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/WindowCapture.h"

#include <algorithm>

#include <wx/stopwatch.h>

namespace {

/// The share of the picture's pixels that are dark (below a quarter of full luminance) or light (above three
/// quarters), whichever the scheme wants.
double shareInScheme(const wxImage& image, bool dark)
{
    if (!image.IsOk())
        return 0;
    const unsigned char* pixel = image.GetData();
    const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
    long matching = 0;
    for (long i = 0; i < count; ++i, pixel += 3) {
        const double luminance = wxColour(pixel[0], pixel[1], pixel[2]).GetLuminance();
        matching += dark ? luminance < 0.25 : luminance > 0.75;
    }
    return count ? static_cast<double>(matching) / static_cast<double>(count) : 0;
}

/// GTK lays windows out and paints them on its frame clock; a picture taken before then is of nothing.
void letTheToolkitLayOut()
{
    const wxStopWatch watch;
    EXPECT_TRUE(waitUntil([&] { return watch.Time() > 100; }));
}

/// A row of pixels across the window, `fromTop` below its top edge (from the bottom when negative), with a margin
/// left out at both ends.
wxImage stripOf(const wxImage& picture, int fromTop)
{
    const int y = fromTop >= 0 ? fromTop : picture.GetHeight() + fromTop;
    return picture.GetSubImage({picture.GetWidth() / 2, y, picture.GetWidth() / 2 - 8, 1});
}

class ColourScheme : public testing::TestWithParam<bool> {
protected:
    ColourScheme()
    {
        EXPECT_TRUE(theProjectManager.loadProject(dataPath("Demo/Demo.tmproject")));
        showAndWait(*frame);
        frame->SetSize(1400, 900);
        if (!dark())
            run(kCommandToggleDarkMode);
        toggleLapRole(1, eLapRole::Base);
        toggleLapRole(5, eLapRole::Compared);
        letTheToolkitLayOut();
    }

    ~ColourScheme() override { setColourScheme(true); }

    [[nodiscard]] static bool dark() { return GetParam(); }
    [[nodiscard]] static const char* schemeName() { return dark() ? "dark" : "light"; }

    void run(int id) const
    {
        postFrameCommand(id);
        pumpEvents();
    }

    void showNextDesktop() const
    {
        frame->desktops().selectNextDesktop();
        EXPECT_TRUE(waitUntil([this] {
            const std::vector<eContainerPane*> panes = frame->desktops().currentDesktopPanes();
            return std::all_of(panes.begin(), panes.end(),
                               [](const eContainerPane* pane) { return pane->IsShownOnScreen(); });
        }));
        letTheToolkitLayOut();
    }

    wxWeakRef<ZorFrame> frame = new ZorFrame(false);
};

TEST_P(ColourScheme, TheMenuBarStatusBarPanesAndDialogsTakeOne)
{
    const int desktops = static_cast<int>(frame->desktops().grid().desktops().size());
    for (int desktop = 0; desktop < desktops; ++desktop) {
        if (desktop > 0)
            showNextDesktop();
        saveScreenshot(*frame, wxString::Format("scheme-%s-desktop%d", schemeName(), desktop));
        const wxImage picture = captureScreen(capturedArea(*frame));
        ASSERT_TRUE(picture.IsOk());
        EXPECT_GT(shareInScheme(stripOf(picture, 8), dark()), 0.9) << "the menu bar";
        EXPECT_GT(shareInScheme(stripOf(picture, -4), dark()), 0.9) << "the status bar";
        for (eContainerPane* pane : frame->desktops().currentDesktopPanes()) {
            wxImage inside = captureWindow(pane);
            // A video is as dark as it was filmed: only the pane's caption and tools take the scheme.
            if (pane->typeName() == "VideoWindow" && inside.IsOk())
                inside = inside.GetSubImage({0, 0, inside.GetWidth(), inside.GetHeight() / 10});
            EXPECT_GT(shareInScheme(inside, dark()), pane->typeName() == "VideoWindow" ? 0.3 : 0.5) << pane->typeName();
        }
    }

    for (const auto& [command, name] : {std::pair{kCommandOptions, "options"},
                                        {kCommandLapEditor, "lap-editor"},
                                        {kCommandCustomizeKeys, "shortcuts"}}) {
        double share = 0;
        onNextDialog([&, name = name](wxDialog& dialog) {
            EXPECT_TRUE(waitUntil([&] { return dialog.IsShownOnScreen(); }));
            letTheToolkitLayOut();
            saveScreenshot(dialog, wxString::Format("scheme-%s-%s", schemeName(), name));
            share = shareInScheme(captureWindow(&dialog), dark());
            dialog.EndModal(wxID_CANCEL);
        });
        run(command);
        EXPECT_GT(share, 0.6) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, ColourScheme, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
