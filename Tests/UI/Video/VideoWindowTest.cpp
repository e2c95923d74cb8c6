#include "UI/Video/VideoWindow.h"

#include "Engine/Base/Options.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"
#include "Platform/Clock.h"
#include "Support/Gui/ColourVideos.h"
#include "Support/Gui/NumberedVideos.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "Support/TestGraphs.h"
#include "Support/TestVideos.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Video/OffsetControls.h"
#include "UI/Video/VideoGraphTimeline.h"
#include "UI/Video/VideoLibrary.h"
#include "UI/Video/VideoPanel.h"
#include "UI/Video/VideoSynchSummary.h"
#include "UI/Video/VideoTimeline.h"

#include <gmock/gmock.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <random>

using namespace testing;

namespace {

constexpr int kSecondFileColour = 10;

/// Once a paused panel has settled: until then it may still show a frame that it passes on its way.
AssertionResult shows(const wxWindow& panel, std::optional<int> colour)
{
    const auto* video = dynamic_cast<const eVideoPanel*>(&panel);
    const auto isSettled = [&] { return !video || theLogStore.playing || video->isSettled(); };
    if (waitUntil([&] { return isSettled() && videoColourOf(panel) == colour; }))
        return AssertionSuccess();
    return AssertionFailure() << "it shows colour " << videoColourOf(panel).value_or(-1)
                              << (isSettled() ? "" : ", and has not settled");
}

/// And goes on showing it for a while: a frame that only flashes by does not count.
AssertionResult showsFrame(const wxWindow& panel, int number)
{
    const auto shown = [&] { return videoFrameNumberOf(panel); };
    const bool reached = waitUntil([&] { return shown() == number; });
    const std::int64_t start = performanceCounter();
    if (reached && waitUntil([&] { return shown() != number || secondsSince(start) > 0.2; }) && shown() == number)
        return AssertionSuccess();
    return AssertionFailure() << "it shows frame " << shown().value_or(-1);
}

/// For half a second.
bool keepsShowing(const wxWindow& panel, int colour)
{
    const std::int64_t start = performanceCounter();
    return waitUntil([&] { return videoColourOf(panel) != colour || secondsSince(start) > 0.5; }) &&
           videoColourOf(panel) == colour;
}

class VideoPane : public Test {
protected:
    VideoPane()
    {
        initLibVlc();
        theOptions.autosyncVideo = false;
    }

    void useTool(int id) const
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        pane->ProcessWindowEvent(event);
        ePaneHost::beat();
    }

    void open(const std::vector<wxString>& paths) const
    {
        setFileChooser([paths](eFileRequest&) { return paths; });
        useTool(eVideoWindow::kOpenTool);
    }

    /// Six seconds and three, in a log of twelve.
    void openTwoFiles() const
    {
        addWanderingLog(12);
        open({makeColourVideo("run#1.mp4", 6), sandbox().write("notes.mp4", "no video"),
              makeColourVideo("é 2.mp4", 3, kSecondFileColour)});
        ASSERT_EQ(theVideoFiles.count(), 2);
    }

    [[nodiscard]] wxPoint onTimeline(int time) const
    {
        return {eTimelineScale(pane->timeline().GetClientSize().x).xOf(time), 20};
    }

    [[nodiscard]] wxTextCtrl& field(std::size_t index) const
    {
        return *findChildren<eOffsetControls>(*pane).at(0)->fields()[index];
    }

    [[nodiscard]] wxString offsetShown() const
    {
        ePaneHost::beat();
        return field(0).GetValue() + ":" + field(1).GetValue() + "." + field(2).GetValue();
    }

    void typeInto(std::size_t index, const wxString& text) const
    {
        // Under load the toolkit may not yet have moved the field where its layout put it, and the click lands on
        // what lay there before: the field is clicked again once it stands still.
        for (int click = 0; click < 3 && !field(index).HasFocus(); ++click) {
            clickAt(field(index), {8, 8});
            static_cast<void>(waitUntil([&] { return field(index).HasFocus(); }));
        }
        EXPECT_TRUE(field(index).HasFocus()) << "field " << index;
        pressKeys("ctrl+a");
        typeText(text);
    }

    ePaneHost host{{1400, 800}};
    eVideoWindow* pane = &host.add<eVideoWindow>("VideoWindow");
    eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
};

}  // namespace

TEST_F(VideoPane, ShowsTheFrameAtTheCursorWhateverHappensToTheFiles)
{
    openTwoFiles();
    EXPECT_NEAR(theVideoFiles.getEndTime(), 9000, 20);
    EXPECT_TRUE(theVideoFiles.files()[1].thumbnail);

    const std::pair<int, std::optional<int>> cases[] = {
        {4250, kSecondFileColour + 2}, {1470, 2}, {1510, 3}, {2980, 5}, {0, 0}, {5000, std::nullopt}, {950, 1}};
    for (const auto& [tick, colour] : cases) {
        graph.setCursorPosition(tick);
        EXPECT_TRUE(shows(pane->mainPanel(), colour)) << tick;
        if (tick == 4250)
            saveScreenshot(host.frame(), "video-pane");
    }
    EXPECT_TRUE(keepsShowing(pane->mainPanel(), 1));

    chooseFromContextMenu(pane->timeline(), onTimeline(1000), "Up Return");
    EXPECT_TRUE(shows(pane->mainPanel(), kSecondFileColour + 1));
    useTool(eVideoWindow::kClearTool);
    EXPECT_TRUE(shows(pane->mainPanel(), std::nullopt));
}

TEST_F(VideoPane, BeforeTheFirstClickShowsTheMomentAtTheEndOfTheLog)
{
    // Until the user places the cursor, the views show it at the end of the log: so must the video, paused.
    addWanderingLog(12);
    theLogStore.clearCursor();
    graph.navigator().requestCursorResync();
    open({makeColourVideo("run.mp4", 14)});
    ASSERT_EQ(graph.cursor(), theLogStore.visibleLength());
    EXPECT_TRUE(shows(pane->mainPanel(), 12)) << "opened";

    theVideoFiles.layoutFrom(-1500);
    EXPECT_TRUE(shows(pane->mainPanel(), 13)) << "placed";

    // Placed again while a pane at full size hides it.
    theChildrenManager.setActivePane(&graph);
    host.desktops().enterFullSizeMode();
    pumpEvents();
    theVideoFiles.layoutFrom(500);
    ePaneHost::beat();
    host.desktops().leaveFullSizeMode();
    EXPECT_TRUE(shows(pane->mainPanel(), 11)) << "seen again";
    EXPECT_EQ(theLogStore.cursorTick, kNoCursor) << "showing the video places no cursor";
}

TEST_F(VideoPane, PlaybackCrossesTheJointAndEndsInTheDark)
{
    openTwoFiles();
    graph.setCursorPosition(2250);
    ASSERT_TRUE(shows(pane->mainPanel(), 4));
    clickAt(pane->mainPanel(), pane->mainPanel().GetClientRect().GetBottomRight() / 2);
    pressKeys("space");
    EXPECT_TRUE(waitUntil([&] { return videoColourOf(pane->mainPanel()) > kSecondFileColour; }));
    EXPECT_GT(theLogStore.cursorTick, 3000);
    EXPECT_TRUE(shows(pane->mainPanel(), std::nullopt));

    setPlaybackRunning(false);
    graph.setCursorPosition(4250);
    EXPECT_TRUE(shows(pane->mainPanel(), kSecondFileColour + 2));
}

TEST_F(VideoPane, SurvivesFullSizeAndClosingWhilePlaying)
{
    openTwoFiles();
    graph.setCursorPosition(750);
    for (eContainerPane* full : std::initializer_list<eContainerPane*>{pane, &graph}) {
        theChildrenManager.setActivePane(full);
        host.desktops().enterFullSizeMode();
        pumpEvents();
        if (full == pane) {
            EXPECT_TRUE(shows(pane->mainPanel(), 1));
        }
        host.desktops().leaveFullSizeMode();
        pumpEvents();
        EXPECT_TRUE(shows(pane->mainPanel(), 1));
    }

    useTool(eVideoWindow::kSynchronizeTool);
    useTool(eVideoWindow::kPlaybackTool);
    EXPECT_TRUE(waitUntil([&] { return videoColourOf(pane->mainPanel()) > 1; }));
    const wxWeakRef<wxWindow> alive = pane;
    theChildrenManager.setActivePane(pane);
    host.desktops().onClosePane();
    EXPECT_TRUE(waitUntil([&] { return !alive; }));
    EXPECT_FALSE(theVideoFiles.manualSync);
}

TEST_F(VideoPane, ComparesTwoLapsByDistance)
{
    declareChannels({{.name = "gps.speed", .unit = "km/h"}});
    addTestLog(7000);
    fillChannelWith("gps.speed", 25, [](double second) { return second < 5 ? 72 : 36; });
    addTestLaps({500, 2500, 6500});
    open({makeColourVideo("a%20b.mp4", 14)});
    theLogStore.compareLaps(0, 1, eXAxisMode::Distance, false, eSpeedSource::Gps);
    refreshAllViews();

    // 45 m into each lap.
    clickAt(pane->timeline(), onTimeline(3250));
    EXPECT_NEAR(graph.cursor(), 450, 5);
    EXPECT_EQ(graph.cursor(), theLogStore.cursorTick);
    EXPECT_TRUE(waitUntil([&] { return pane->comparisonPanel().IsShown(); }));
    EXPECT_TRUE(shows(pane->mainPanel(), 3));
    EXPECT_TRUE(shows(pane->comparisonPanel(), 9));
    saveScreenshot(host.frame(), "video-comparison");

    theLogStore.endLapComparison();
    refreshAllViews();
    EXPECT_TRUE(waitUntil([&] { return !pane->comparisonPanel().IsShown(); }));
}

TEST_F(VideoPane, IsSynchronisedByHand)
{
    openTwoFiles();
    graph.setCursorPosition(460);
    useTool(eVideoWindow::kSynchronizeTool);
    EXPECT_EQ(offsetShown(), "0:00.000");
    ASSERT_TRUE(shows(pane->mainPanel(), 0));
    pane->mainPanel().SetFocus();
    pressKeys("w w w e e q");
    EXPECT_EQ(offsetShown(), "-0:01.120");
    EXPECT_TRUE(shows(pane->mainPanel(), 2));
    saveScreenshot(host.frame(), "video-manual");

    useTool(eVideoWindow::kSynchronizeTool);
    EXPECT_TRUE(shows(pane->mainPanel(), 0)) << "leaving by the tool goes back to the cursor";
    EXPECT_EQ(theVideoFiles.getStartTime(), 0);

    useTool(eVideoWindow::kSynchronizeTool);
    pane->syncGraph()->graphWindow().setCursorPosition(2000);
    EXPECT_EQ(offsetShown(), "0:03.080");
    typeInto(0, "1a\n");
    EXPECT_EQ(field(0).GetStringSelection(), "0");
    typeInto(0, "-0");
    typeInto(1, "30");
    typeInto(2, "500\n");
    EXPECT_EQ(offsetShown(), "-0:30.500");
    pressButton(*pane, eOffsetControls::kAcceptButton);
    EXPECT_EQ(theVideoFiles.getStartTime(), -30'500);
    EXPECT_FALSE(theVideoFiles.manualSync || pane->syncGraph());
}

TEST_F(VideoPane, TheSynchronisationStartsAndEndsAtTheCursorThatTheGraphLogShows)
{
    openTwoFiles();
    theChildrenManager.addGraphList(std::make_unique<eGraphTab>(tabShowing({"gps.speed"})));
    refreshAllViews();
    const auto enter = [&] {
        useTool(eVideoWindow::kSynchronizeTool);
        EXPECT_TRUE(pane->syncGraph());
        ePaneHost::beat();
    };
    const auto accept = [&] {
        pressButton(*pane, eOffsetControls::kAcceptButton);
        ePaneHost::beat();
        EXPECT_FALSE(theVideoFiles.manualSync || pane->syncGraph());
    };

    // Before the first click the store has no cursor, and the graph log shows it at the end of the log.
    theLogStore.clearCursor();
    graph.navigator().requestCursorResync();
    ePaneHost::beat();
    const double end = graph.cursor();
    ASSERT_EQ(end, theLogStore.visibleLength());
    enter();
    EXPECT_EQ(pane->syncGraph()->cursorTick(), end);
    const eGraphView opened = pane->syncGraph()->graphWindow().navigator().view();
    EXPECT_TRUE(opened.firstVisibleTick() <= end && end <= opened.lastVisibleTick())
        << "the synchronisation graph opens around its cursor, not at " << opened.firstVisibleTick();
    EXPECT_EQ(offsetShown(), "0:00.000");
    accept();
    EXPECT_EQ(theVideoFiles.getStartTime(), 0) << "nothing was moved";
    EXPECT_EQ(graph.cursor(), end);

    // A typed offset moves the files, and only them.
    enter();
    typeInto(1, "01");
    typeInto(2, "250\n");
    EXPECT_EQ(offsetShown(), "0:01.250");
    accept();
    EXPECT_EQ(theVideoFiles.getStartTime(), 1250);
    EXPECT_EQ(graph.cursor(), end);

    // The cursor of the synchronisation graph is the log's.
    graph.setCursorPosition(2250);
    enter();
    EXPECT_EQ(pane->syncGraph()->cursorTick(), 2250);
    pane->mainPanel().SetFocus();
    pressKeys("e");
    pane->syncGraph()->graphWindow().setCursorPosition(3000);
    EXPECT_EQ(offsetShown(), "0:01.750");
    accept();
    EXPECT_EQ(theVideoFiles.getStartTime(), 1750);
    EXPECT_EQ(theLogStore.cursorTick, 3000);
    EXPECT_EQ(graph.cursor(), 3000);
}

TEST_F(VideoPane, NextFrameStepsThePictureAsFarAsTheTime)
{
    openTwoFiles();
    graph.setCursorPosition(940);
    useTool(eVideoWindow::kSynchronizeTool);
    ASSERT_TRUE(shows(pane->mainPanel(), 1));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(keepsShowing(pane->mainPanel(), 1)) << frame;
        pressButton(*pane, eOffsetControls::kNextFrameButton);
        ePaneHost::beat();
    }
    EXPECT_EQ(theVideoFiles.currentTime, 2000);
    EXPECT_TRUE(shows(pane->mainPanel(), 2));
}

TEST_F(VideoPane, AtEveryCursorAndFrameStepAndAfterPlaybackShowsTheFrameThatHoldsTheTime)
{
    // Frames of 137 ms, stored out of presentation order, in a file that stands a second into the log.
    addWanderingLog(12);
    const eNumberedVideo video = makeNumberedVideo("slow.mp4", {.framesPerSecond = 7.3, .frames = 60, .bFrames = 3});
    open({video.path});
    ASSERT_EQ(theVideoFiles.count(), 1);
    theVideoFiles.layoutFrom(1000);
    const auto frameAtTick = [&](int tick) { return video.frameAt(2 * tick - 1000); };

    std::mt19937 random(20261230);
    const int lastTick = (1000 + video.presentationTimes.back()) / 2;
    for (int jump = 0; jump < 8; ++jump) {
        const int tick = std::uniform_int_distribution(500, lastTick)(random);
        graph.setCursorPosition(tick);
        EXPECT_TRUE(showsFrame(pane->mainPanel(), frameAtTick(tick))) << "jumped to " << tick;
    }
    const int frameStart = (1000 + video.presentationTimes[31]) / 2;
    for (int tick = frameStart - 2; tick <= frameStart + 2; ++tick) {
        graph.setCursorPosition(tick);
        EXPECT_TRUE(showsFrame(pane->mainPanel(), frameAtTick(tick))) << "stepped to " << tick;
    }

    useTool(eVideoWindow::kSynchronizeTool);
    for (int frame = 32; frame < 36; ++frame) {
        pressButton(*pane, eOffsetControls::kNextFrameButton);
        ePaneHost::beat();
        EXPECT_TRUE(showsFrame(pane->mainPanel(), frame)) << "Next Frame";
    }
    useTool(eVideoWindow::kSynchronizeTool);

    graph.setCursorPosition(600);
    setPlaybackRunning(true);
    EXPECT_TRUE(waitUntil([&] { return theLogStore.cursorTick > 1500; }));
    setPlaybackRunning(false);
    ePaneHost::beat();
    EXPECT_TRUE(showsFrame(pane->mainPanel(), frameAtTick(theLogStore.cursorTick)))
        << "stopped at " << theLogStore.cursorTick;
    saveScreenshot(host.frame(), "video-frame");
}

TEST_F(VideoPane, TheSummaryOffersTheCandidatesOfAFile)
{
    addWanderingLog(300);
    open({writeTelemetry(makeColourVideo("run.mp4", 120), filmWanderingCar(60, 180))});
    ASSERT_EQ(theVideoFiles.count(), 1);
    chooseFromContextMenu(pane->timeline(), onTimeline(1000), "Down Return");
    ASSERT_TRUE(waitUntil([&] { return !findChildren<eVideoSynchSummary>(host.frame()).empty(); }));
    const wxWeakRef<wxFrame> summary = findChildren<eVideoSynchSummary>(host.frame()).front();
    wxListCtrl& list = *findChildren<wxListCtrl>(*summary).at(0);
    EXPECT_EQ(list.GetItemText(0, 2), "Excellent");
    EXPECT_NEAR(theVideoFiles.getStartTime(), 60'000, 55);
    showAndWait(*summary);
    graph.setCursorPosition(31'750);
    saveScreenshot(host.frame(), "video-summary");

    list.SetFocus();
    pressKeys("Down");
    const int second = theVideoFiles.getStartTime();
    EXPECT_EQ(offsetText({.offsetMs = static_cast<double>(second)}), list.GetItemText(1));
    theVideoFiles.layoutFrom(0);
    pressButton(*summary, wxID_OK);
    EXPECT_EQ(theVideoFiles.getStartTime(), second);
    EXPECT_TRUE(waitUntil([&] { return !summary; }));
}
