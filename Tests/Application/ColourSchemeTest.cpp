// The demo in the main frame, in the dark and in the light scheme: every window of one session takes the one scheme.

#include "Application/Commands.h"
#include "Application/ZorFrame.h"
#include "Engine/Base/Files.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"
#include "Platform/Paths.h"
#include "Support/Gui/ColourVideos.h"
#include "Support/Gui/Windows.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/CommandIds.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Project/GraphNavigation.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Video/Overlay/OverlayVideoWindow.h"
#include "UI/Video/VideoLibrary.h"
#include "UI/Video/VideoWindow.h"

#include <algorithm>
#include <functional>
#include <set>

#include <wx/listctrl.h>
#include <wx/quantize.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>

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

/// The manual's picture of a pane, named after its page, in the folder that TRACEMILL_HELP_PICTURES names
/// (scripts/help-pictures). A pane with little in it is cut to its top left corner, `most` large.
void saveHelpPicture(wxWindow& window, const wxString& name, wxSize most = {10000, 10000})
{
    wxString folder;
    if (!wxGetEnv("TRACEMILL_HELP_PICTURES", &folder))
        return;
    wxImage picture = captureWindow(&window);
    ASSERT_TRUE(picture.IsOk()) << name;
    picture = picture.GetSubImage({0, 0, std::min(picture.GetWidth(), most.x), std::min(picture.GetHeight(), most.y)});
    EXPECT_TRUE(picture.SaveFile(joinPath(folder, name + ".png"), wxBITMAP_TYPE_PNG)) << name;
}

/// The manual's picture of a pane as the screen shows it, with the windows that lie over the pane.
void saveHelpPictureOfScreen(const wxWindow& window, const wxString& name)
{
    wxString folder;
    if (!wxGetEnv("TRACEMILL_HELP_PICTURES", &folder))
        return;
    const wxImage picture = captureScreen(window.GetScreenRect());
    ASSERT_TRUE(picture.IsOk()) << name;
    EXPECT_TRUE(picture.SaveFile(joinPath(folder, name + ".png"), wxBITMAP_TYPE_PNG)) << name;
}

/// Not black in the middle of the window, as the screen shows it.
bool showsAPicture(const wxWindow& window)
{
    const wxRect area = window.GetScreenRect();
    const wxImage middle = captureScreen({area.x + area.width / 2, area.y + area.height / 2, 1, 1});
    return middle.IsOk() && middle.GetRed(0, 0) + middle.GetGreen(0, 0) + middle.GetBlue(0, 0) > 60;
}

/// A video of the road along the whole of the logs, with the pane's overlay over its first picture; the files are
/// put back as they were.
void expectVideoWithOverlay(eVideoWindow& pane, const wxString& pictureName)
{
    ASSERT_TRUE(theVideoFiles.empty());
    initLibVlc();
    ASSERT_TRUE(theVideoFiles.addFile(makeRoadVideo("onboard.mp4", 1200), false));
    theVideoFiles.shiftAll(theVideoFiles.getStartTime(), 0);
    // Half a minute into the lap, where the car is on its way.
    ASSERT_TRUE(theGraphLogWindow);
    theGraphLogWindow->setCursorPosition(30 * kTicksPerSecond);
    const std::vector<eOverlayVideoWindow*> overlays = findChildren<eOverlayVideoWindow>(pane);
    ASSERT_EQ(overlays.size(), 1U);
    const eOverlayVideoWindow& overlay = *overlays.front();
    EXPECT_TRUE(waitUntil([&] {
        return showsAPicture(pane.mainPanel()) && overlay.IsShown() &&
               overlay.GetScreenRect() == pane.mainPanel().GetScreenRect();
    })) << "the video pane shows no picture with its overlay: at "
        << theVideoFiles.getCurrentTime() << " of " << theVideoFiles.getStartTime() << ".."
        << theVideoFiles.getEndTime() << ", overlay " << overlay.IsShown();
    letTheToolkitLayOut();
    saveHelpPictureOfScreen(pane, pictureName);
    theVideoFiles.clear();
}

/// A pane's page without ".html", which names its picture.
wxString pictureNameOf(const eContainerPane& pane)
{
    if (pane.typeName() == "ChannelsInspector")
        return "variables_inspector";
    return helpPageForType(pane.typeName()).BeforeLast('.');
}

const ePaneSettings::Entries kTableBuilderSettings{
    {"axisX", "ecu.rpm"}, {"interpTypeX", "0"}, {"minValueX", "4000"},     {"maxValueX", "8000"}, {"stepX", "1000"},
    {"numOfBinsX", "5"},  {"axisY", "ecu.tps"}, {"interpTypeY", "0"},      {"minValueY", "0"},    {"maxValueY", "100"},
    {"stepY", "25"},      {"numOfBinsY", "5"},  {"zChannel", "ecu.speed"}, {"parameter", "1"},    {"gradient", "2"}};

class ColourScheme : public testing::TestWithParam<bool> {
protected:
    ColourScheme()
    {
        EXPECT_TRUE(theProjectManager.loadProject(dataPath("Demo/Demo.tmproject")));
        showAndWait(*frame);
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

    /// Checks the panes of the current desktop, and saves the manual's picture of each kind the first time.
    void expectPanesInScheme();
    void expectPaneInScheme(eContainerPane& pane);

    wxWeakRef<ZorFrame> frame = new ZorFrame(false);
    std::set<wxString> m_shown;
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
        expectPanesInScheme();
    }

    // The kinds that no desktop of the demo shows, at full size.
    const std::function<eContainerPane*()> openers[] = {
        [this] { return frame->desktops().addNewPaneAtEnd("TableBuilder", ePaneSettings(kTableBuilderSettings)); },
        [] { return openChannelsInspector(); }};
    for (const auto& open : openers) {
        eContainerPane* pane = open();
        ASSERT_TRUE(pane);
        // The demo's logger has variables, which the inspector lists as a user sees it on opening the demo.
        for (const wxListCtrl* list : findChildren<wxListCtrl>(*pane))
            EXPECT_GE(list->GetItemCount(), 6) << pane->typeName();
        frame->desktops().enterFullSizeMode();
        letTheToolkitLayOut();
        saveScreenshot(*frame, wxString::Format("scheme-%s-%s", schemeName(), pane->typeName()));
        expectPaneInScheme(*pane);
        frame->desktops().leaveFullSizeMode();
    }
    for (const ePaneKind& kind : paneKinds())
        EXPECT_TRUE(m_shown.contains(kind.type)) << kind.type;
    if (dark())
        saveHelpPicture(*frame->sidePanelPane(), "working_with_logs_-_log_manager", {1000, 380});

    // The log manager shows the laps it has picked in the graph log, here on a desktop that is hidden.
    showLapChoiceInGraph(theLogStore.baseLap);
    showNextDesktop();
    auto* graphLog = frame->desktops().currentDesktopPanes().front();
    ASSERT_EQ(graphLog->typeName(), "GraphLog");
    ePaneSettings settings = graphLog->spec().settings;
    settings.setString("activeTab", "Comparison");
    graphLog->loadSettings(settings);
    letTheToolkitLayOut();
    saveScreenshot(*graphLog, wxString::Format("scheme-%s-time-slip", schemeName()));
    if (dark())
        saveHelpPicture(*graphLog, "graph_log_comparison");
    EXPECT_GT(shareInScheme(captureWindow(graphLog), dark()), 0.5);

    for (const auto& [command, name] : {std::pair{kCommandOptions, "options"},
                                        {kCommandLapEditor, "lap-editor"},
                                        {kCommandCustomizeKeys, "shortcuts"}}) {
        double share = 0;
        onNextDialog([&, command = command, name = name](wxDialog& dialog) {
            EXPECT_TRUE(waitUntil([&] { return dialog.IsShownOnScreen(); }));
            letTheToolkitLayOut();
            saveScreenshot(dialog, wxString::Format("scheme-%s-%s", schemeName(), name));
            if (dark() && command == kCommandOptions)
                saveHelpPicture(dialog, "options");
            share = shareInScheme(captureWindow(&dialog), dark());
            dialog.EndModal(wxID_CANCEL);
        });
        run(command);
        EXPECT_GT(share, 0.6) << name;
    }
}

void ColourScheme::expectPanesInScheme()
{
    for (eContainerPane* pane : frame->desktops().currentDesktopPanes())
        expectPaneInScheme(*pane);
}

void ColourScheme::expectPaneInScheme(eContainerPane& pane)
{
    auto* video = dynamic_cast<eVideoWindow*>(&pane);
    if (dark() && !m_shown.contains(pane.typeName()) && video)
        expectVideoWithOverlay(*video, pictureNameOf(pane));
    else if (dark() && !m_shown.contains(pane.typeName()))
        saveHelpPicture(pane, pictureNameOf(pane),
                        pane.typeName() == "ChannelsInspector" ? wxSize(400, 200) : wxSize(10000, 10000));
    m_shown.insert(pane.typeName());
    wxImage inside = captureWindow(&pane);
    // A video is as dark as it was filmed, and a table's cells take the colours of its scale in either scheme: only
    // the pane's caption and tools take the scheme.
    const bool ownColours = pane.typeName() == "VideoWindow" || pane.typeName() == "TableBuilder";
    if (ownColours && inside.IsOk()) {
        int toolsEnd = 0;
        for (const wxToolBar* bar : findChildren<wxToolBar>(pane))
            toolsEnd = std::max(toolsEnd, pane.ScreenToClient(bar->GetScreenPosition()).y + bar->GetSize().y);
        const int height = toolsEnd > 0 ? std::min(toolsEnd, inside.GetHeight()) : inside.GetHeight() / 10;
        inside = inside.GetSubImage({0, 0, inside.GetWidth(), height});
    }
    EXPECT_GT(shareInScheme(inside, dark()), ownColours ? 0.3 : 0.4) << pane.typeName();
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, ColourScheme, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
