#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Video/VideoFileSet.h"
#include "Engine/Video/VideoTime.h"
#include "Platform/Clock.h"
#include "Support/Gui/ColourVideos.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/TestAliases.h"
#include "Support/TestDrives.h"
#include "Support/TestLaps.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Theme/Colours.h"
#include "UI/Video/GaugeChannels.h"
#include "UI/Video/Overlay/OverlayVideoWindow.h"
#include "UI/Video/VideoLibrary.h"
#include "UI/Video/VideoWindow.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

eOverlayVideoWindow& overlayOf(const eVideoWindow& pane)
{
    return *findChildren<eOverlayVideoWindow>(pane).at(0);
}

/// The part of the throttle bar's height that a colour fills on the screen, in the bar's left or right half.
double throttleShown(const eOverlayVideoWindow& overlay, bool right, eRgb colour)
{
    eOverlayLayout layout(eOverlayKind::Track);
    layout.fitToWindow(overlay.GetSize());
    const wxRect bar = layout.entries()[1].gauge->box();
    const wxPoint top = bar.GetPosition() + wxPoint(right ? bar.width - 2 : 2, 0);
    const wxImage column = captureScreen({overlay.ClientToScreen(top), wxSize(1, bar.height)});
    int filled = 0;
    for (int y = 0; y < bar.height; ++y)
        filled += eRgb{column.GetRed(0, y), column.GetGreen(0, y), column.GetBlue(0, y)} == colour;
    return static_cast<double>(filled) / bar.height;
}

}  // namespace

TEST(OverlayWindow, FollowsThePanelWithoutTakingTheKeys)
{
    ePaneHost host;
    auto& pane = host.add<eVideoWindow>("VideoWindow", {{"overlay", "2"}});
    eOverlayVideoWindow& overlay = overlayOf(pane);
    const auto coversPanel = [&] {
        ePaneHost::beat();
        return overlay.IsShown() && capturedArea(overlay) == pane.mainPanel().GetScreenRect();
    };
    EXPECT_TRUE(waitUntil(coversPanel));
    EXPECT_EQ(overlay.shownTicks(), eCursorTicks()) << "there is no graph log";

    host.frame().SetSize(200, 150, 800, 500);
    EXPECT_TRUE(waitUntil([&] { return pane.GetSize().x <= 800 && coversPanel(); }));
    const wxRect area = videoAreaOf(overlay.GetSize());
    clickAt(overlay, area.GetPosition() + wxPoint(area.width / 10, area.height / 2));
    EXPECT_TRUE(host.frame().IsActive());

    // A modal dialog of the program keeps the keyboard, and the gauges stay off it until it closes.
    wxDialog dialog(&host.frame(), wxID_ANY, "Project location", wxDefaultPosition, pane.GetSize());
    bool isHiddenAndDialogActive = false;
    onNextDialog([&](wxDialog& shown) {
        isHiddenAndDialogActive = waitUntil([&] {
            ePaneHost::beat();
            return !overlay.IsShown() && shown.IsActive();
        });
        const std::int64_t start = performanceCounter();
        const bool stays = waitUntil([&] {
                               ePaneHost::beat();
                               return overlay.IsShown() || secondsSince(start) > 0.3;
                           }) &&
                           !overlay.IsShown();
        isHiddenAndDialogActive = isHiddenAndDialogActive && stays && shown.IsActive();
        shown.EndModal(wxID_OK);
    });
    dialog.ShowModal();
    EXPECT_TRUE(isHiddenAndDialogActive);
    EXPECT_TRUE(waitUntil(coversPanel));

    pane.Hide();
    EXPECT_FALSE(overlay.IsShown());
    pane.Show();
    EXPECT_TRUE(waitUntil(coversPanel));

    const wxWeakRef<wxWindow> weak = &overlay;
    host.desktops().onClosePane();
    EXPECT_TRUE(waitUntil([&] { return !weak; }));
}

TEST(OverlayWindow, RestsWhileNothingMovesAndWakesForTheCursor)
{
    addTestLog(200 * kTicksPerSecond);
    ePaneHost host;
    auto& pane = host.add<eVideoWindow>("VideoWindow", {{"overlay", "2"}});
    auto& graph = host.add<eGraphLogWindow>("GraphLog");
    eOverlayVideoWindow& overlay = overlayOf(pane);
    ePaneHost::beat();
    EXPECT_TRUE(waitUntil([&] { return overlay.IsShown() && overlay.followsByItself(); }));

    EXPECT_TRUE(waitUntil([&] { return !overlay.followsByItself(); })) << "nothing moves";
    EXPECT_TRUE(overlay.IsShown());

    graph.setCursorPosition(5000);
    const eCursorTicks before = overlay.shownTicks();
    ePaneHost::beat();
    EXPECT_NE(overlay.shownTicks(), before);
    EXPECT_TRUE(overlay.followsByItself());

    graph.setCursorPosition(7000);
    const eCursorTicks moved = overlay.shownTicks();
    EXPECT_TRUE(waitUntil([&] { return overlay.shownTicks() != moved; })) << "without a heartbeat";

    // At rest the overlay does not ask the display where the panel is, yet still follows a move of the frame.
    EXPECT_TRUE(waitUntil([&] { return !overlay.followsByItself(); }));
    host.frame().Move(host.frame().GetPosition() + wxPoint(60, 40));
    EXPECT_TRUE(waitUntil([&] {
        ePaneHost::beat();
        return capturedArea(overlay) == pane.mainPanel().GetScreenRect();
    }));
}

TEST(OverlayWindow, TellsWhenAWindowMayHaveMovedOnTheScreen)
{
    ePaneHost host;
    auto* outer = new wxWindow(&host.frame(), wxID_ANY, {10, 10}, {300, 200});
    auto* inner = new wxWindow(outer, wxID_ANY, {20, 30}, {100, 80});
    showAndWait(host.frame());
    ePlaceOnScreen place;
    EXPECT_TRUE(place.of(*inner, false).mayHaveMoved) << "at first";
    const auto restsWhereItIs = [&] {
        const ePlaceOnScreen::Place known = place.of(*inner, false);
        return !known.mayHaveMoved && known.rect == inner->GetScreenRect();
    };
    EXPECT_TRUE(restsWhereItIs());
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"the window", [&] { inner->Move(50, 40); }},
        {"its size", [&] { inner->SetSize(90, 70); }},
        {"its parent", [&] { outer->Move(70, 5); }},
        {"the frame", [&] { host.frame().Move(host.frame().GetPosition() + wxPoint(30, 20)); }},
        {"the frame's size", [&] { host.frame().SetSize(host.frame().GetSize() + wxSize(40, 30)); }},
    };
    for (const auto& [what, move] : moves) {
        move();
        EXPECT_TRUE(place.of(*inner, false).mayHaveMoved) << what;
        // The display makes the move later, so the place is asked for again while it does, as the overlay does for
        // a while after a move; then nothing has moved.
        EXPECT_TRUE(waitUntil([&] {
            static_cast<void>(place.of(*inner, true));
            return restsWhereItIs();
        })) << what;
    }
}

TEST(OverlayWindow, AnUnknownLayoutIsEmptyAndStaysHidden)
{
    ePaneHost host;
    auto& pane = host.add<eVideoWindow>("VideoWindow", {{"overlay", "3"}});
    pane.Hide();
    pane.Show();
    ePaneHost::beat();
    EXPECT_FALSE(overlayOf(pane).IsShown());
    EXPECT_EQ(pane.currentSettings().getInt("overlay", -1), 0);

    wxCommandEvent choice(wxEVT_MENU, eVideoWindow::kFirstOverlayItem + 1);
    pane.ProcessWindowEvent(choice);
    EXPECT_TRUE(overlayOf(pane).IsShown());
    EXPECT_EQ(pane.currentSettings().getInt("overlay", -1), 1);
}

/// A log of 200 s whose throttle tells the time, with a lap from 10 s driven at 10 m/s and one from 110 s at 20 m/s
/// that ends at `secondLapEnd`, compared by distance, with the overlay shown beside a graph log.
struct eTwoLapsByDistance {
    explicit eTwoLapsByDistance(int secondLapEnd) : aliases(logged(secondLapEnd))
    {
        theLogStore.compareLaps(0, 1, eXAxisMode::Distance, false, eSpeedSource::Ecu);
        refreshAllViews();
        pumpEvents();
        ePaneHost::beat();
    }

    static std::vector<eTestAliases::Alias> logged(int secondLapEnd)
    {
        declareChannels({{.name = "ecu.speed", .unit = "km/h"}, {.name = "ecu.tps"}});
        addTestLog(200 * kTicksPerSecond);
        fillChannelWith("ecu.speed", 50, [](double seconds) { return seconds < 110 ? 36 : 72; });
        fillChannelWith("ecu.tps", 10, [](double seconds) { return 10 * seconds; });
        addTestLaps({5000, 55'000, secondLapEnd});
        return {{"@TPS", testChannelId("ecu.tps")}};
    }

    eTestAliases aliases;
    ePaneHost host{{1800, 900}};
    eVideoWindow& pane = host.add<eVideoWindow>("VideoWindow", {{"overlay", "1"}});
    eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
    const eOverlayVideoWindow& overlay = overlayOf(pane);
};

TEST(OverlayWindow, ByDistanceEachSideShowsTheMomentOfItsOwnLap)
{
    // The throttle tells the time. The first lap, from 10 s, is driven at 10 m/s, and the second, from 110 s, at 20.
    const eTwoLapsByDistance laps(80'000);
    const eOverlayVideoWindow& overlay = laps.overlay;
    eGraphLogWindow& graph = laps.graph;

    // 600 m into the laps is at 70 s and at 140 s.
    graph.setCursorPosition(6000);
    EXPECT_TRUE(waitUntil([&] {
        return std::abs(throttleShown(overlay, false, {69, 194, 45}) - 0.35) < 0.03 &&
               std::abs(throttleShown(overlay, true, kComparedColour) - 0.7) < 0.03;
    }));
    const eCursorTicks ticks = overlay.shownTicks();
    EXPECT_NEAR(ticks.base.value_or(0), 70 * kTicksPerSecond, 10);
    EXPECT_NEAR(ticks.compared.value_or(0), 140 * kTicksPerSecond, 10);
    EXPECT_EQ(ticks.base.value_or(0) * kMillisecondsPerTick, timeShownBy(eVideoSide::Main));
    EXPECT_EQ(ticks.compared.value_or(0) * kMillisecondsPerTick, timeShownBy(eVideoSide::Comparison));
}

TEST(OverlayWindow, PastTheComparedLapsEndTheComparedSideStaysOnItsLap)
{
    // The base lap, from 10 s to 110 s at 10 m/s, is 1000 m long; the compared one, from 110 s to 158 s at 20 m/s,
    // only 960 m. At 990 m the compared side shows its lap's end, as the graph log and the channel report do, and not
    // the next lap's first metres.
    const eTwoLapsByDistance laps(79'000);
    const eOverlayVideoWindow& overlay = laps.overlay;
    eGraphLogWindow& graph = laps.graph;

    graph.setCursorPosition(9900);
    const int lastOfCompared = theLogStore.laps[1].endTick - 1;
    EXPECT_LE(tickShownAt(eVideoSide::Comparison, 9900), lastOfCompared);
    // The overlay may still show the cursor from before for a while.
    EXPECT_TRUE(
        waitUntil([&] { return std::abs(overlay.shownTicks().base.value_or(0) - 109 * kTicksPerSecond) <= 10; }));
    EXPECT_LE(overlay.shownTicks().compared.value_or(0), lastOfCompared);

    // By time the compared lap, 48 s long, ends 60 s into the base lap.
    theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
    refreshAllViews();
    graph.setCursorPosition(60 * kTicksPerSecond);
    EXPECT_TRUE(waitUntil([&] { return overlay.shownTicks().base == 70 * kTicksPerSecond; }));
    EXPECT_EQ(overlay.shownTicks().compared, lastOfCompared);
}

TEST(OverlayWindow, BothLayoutsCoverOnlyTheirGaugesOfTheVideo)
{
    const eGaugeChannels channels;
    initLibVlc();
    ASSERT_TRUE(theVideoFiles.addFile(makeColourVideo("onboard.mp4", 20, 3), false));

    ePaneHost host({1600, 900});
    auto& pane = host.add<eVideoWindow>("VideoWindow", {{"overlay", "1"}});
    auto& graph = host.add<eGraphLogWindow>("GraphLog");
    graph.setCursorPosition(2 * kTicksPerSecond + kTicksPerSecond / 2);
    eOverlayVideoWindow& overlay = overlayOf(pane);

    // The video shows where no gauge is, and each gauge's body where it is.
    const auto showsGaugesOverVideo = [&](int gauge) {
        ePaneHost::beat();
        if (!overlay.IsShown() || videoColourOf(pane.mainPanel()) != 5)
            return false;
        eOverlayLayout layout(overlay.currentLayout());
        layout.fitToWindow(overlay.GetSize());
        const wxRect box = layout.entries()[gauge].gauge->box();
        const wxImage pixel = captureScreen({overlay.ClientToScreen(box.GetPosition() + wxPoint(3, 3)), wxSize(1, 1)});
        return eRgb{pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0)} == kGaugeBodyColour;
    };
    EXPECT_TRUE(waitUntil([&] { return showsGaugesOverVideo(3); })) << "the revolutions' box";
    saveScreenshot(host.frame(), "overlay-track");

    wxCommandEvent choice(wxEVT_MENU, eVideoWindow::kFirstOverlayItem + static_cast<int>(eOverlayKind::Simple));
    pane.ProcessWindowEvent(choice);
    EXPECT_TRUE(waitUntil([&] { return showsGaugesOverVideo(5); })) << "the boost's box";
    saveScreenshot(host.frame(), "overlay-simple");
    theDarkModeOn = false;
    pane.applyColourScheme();
    ePaneHost::beat();
    saveScreenshot(host.frame(), "overlay-simple-light");
    theDarkModeOn = true;
}
