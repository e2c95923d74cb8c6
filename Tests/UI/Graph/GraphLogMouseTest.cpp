#include "Engine/Base/Options.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "GraphLogFixture.h"
#include "UI/Graph/GraphContextMenu.h"
#include "UI/Graph/GraphLogDrawer.h"

#include <wx/scrolbar.h>
#include <wx/textctrl.h>

using testing::ElementsAre;

namespace {

class GraphLogMouse : public GraphLogFixture {
protected:
    /// What a right click at the point and a choice from its menu do.
    void choose(wxPoint point, const wxString& label, int bookmark = -1)
    {
        canvas.activeDrawer()->selectAt(canvas.view(), point, false);
        eGraphContextMenu menu(window, bookmark);
        const int id = menu.menu().FindItem(label);
        ASSERT_TRUE(id != wxNOT_FOUND && menu.menu().IsEnabled(id)) << label;
        menu.run(id);
    }

    void choose(const wxString& label) { choose(pointIn(0, 700), label); }

    [[nodiscard]] wxPoint inStripAt(double position) const
    {
        return {scaledAxisAreaWidth() + static_cast<int>(canvas.view().tickToPixel(position)), 8};
    }
};

TEST_F(GraphLogMouse, ClicksPlaceTheCursorSelectAndZoom)
{
    clickAt(canvas, pointIn(1, 700));
    EXPECT_EQ(theLogStore.cursorTick, 700);

    // On a legend, a click picks the channel and leaves the cursor.
    const eLegendBox legend = legendBox(tab, canvas.view(), 2);
    clickAt(canvas, {legend.panel.x + 30, legend.firstRowTop + 4});
    EXPECT_EQ(tab.current.graph, 2);
    EXPECT_EQ(theLogStore.cursorTick, 700);

    xdotool("keydown shift");
    dragMouse(canvas, pointIn(1, 900), pointIn(1, 600));
    xdotool("keyup shift");
    EXPECT_EQ(window.selection(), (eGraphSelection{900, 600}));

    dragMouse(canvas, pointIn(1, 800), pointIn(1, 500), 2);
    EXPECT_NEAR(canvas.view().firstVisibleTick(), 300, 1);

    window.scrollToStart();
    clickAt(canvas, pointIn(1, 200), 1, 2);
    clickAt(canvas, pointIn(1, 400));
    EXPECT_EQ(window.cursor(), 300);
    EXPECT_DOUBLE_EQ(window.zoom(), canvas.view().plotWidth() / 200.0 * 0.95);

    clickAt(canvas, pointIn(0, -20), 1, 2);
    EXPECT_FALSE(tab.graphs[0].axes[0].autoscale);
}

TEST_F(GraphLogMouse, TheWheelZoomsInWholeSteps)
{
    const auto turn = [this](int rotation) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        canvas.ProcessWindowEvent(event);
        return window.zoom();
    };
    theOptions.setOptionValue(eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL, 0);
    EXPECT_EQ(turn(120), 1);
    theOptions.setOptionValue(eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL, 1);
    EXPECT_THAT((std::vector{turn(50), turn(50), turn(50), turn(-120)}), ElementsAre(1, 1, 2, 1));
}

TEST_F(GraphLogMouse, TheScrollBarTakesTheCursorAlong)
{
    const wxScrollBar& bar = *findChildren<wxScrollBar>(window).front();
    const wxSize size = bar.GetSize();
    dragMouse(bar, {12, size.y / 2}, {size.x / 2, size.y / 2});
    EXPECT_NEAR(canvas.view().firstVisibleTick(), 60'000, 3000);
    EXPECT_EQ(theLogStore.cursorTick, canvas.view().firstVisibleTick());

    pressKeys("End");
    EXPECT_EQ(bar.GetThumbPosition(), eGraphView::kScrollRange);
}

TEST_F(GraphLogMouse, TheStripZoomsOntoLapsAndSections)
{
    window.zoomToLogFile(0);
    clickAt(canvas, inStripAt(80'000));
    EXPECT_EQ(window.cursor(), 56'000);
    EXPECT_NEAR(canvas.view().tickToPixel(82'500), canvas.view().plotWidth() / 2.0, 1);

    theDesktopType = eProjectType::Drag;
    compareTwoLaps(eXAxisMode::Time);
    window.zoomToLaps(0, 1);
    const double wholeLap = window.zoom();
    xdotool("keydown shift");
    clickAt(canvas, inStripAt(20'000));
    EXPECT_EQ(window.zoom(), wholeLap);
    clickAt(canvas, inStripAt(5000));
    xdotool("keyup shift");
    EXPECT_DOUBLE_EQ(window.zoom(), canvas.view().plotWidth() / 25'000.0 * 0.95);

    clickAt(canvas, inStripAt(20'000));
    EXPECT_EQ(theSelectedSegment, 1);
    EXPECT_DOUBLE_EQ(window.zoom(), canvas.view().plotWidth() / 15'000.0 * 0.95);
}

TEST_F(GraphLogMouse, DraggingMovesABoundaryOrTheComparedLap)
{
    layoutGraphs(tab, canvas.view());
    const int boundary = tab.graphs[0].bottom;
    dragMouse(canvas, {700, boundary}, {700, boundary + 40});
    layoutGraphs(tab, canvas.view());
    EXPECT_EQ(tab.graphs[0].bottom, boundary + 40);
    dragMouse(canvas, {700, boundary + 40}, {700, 25});
    layoutGraphs(tab, canvas.view());
    EXPECT_GE(tab.graphs[0].bottom, eGraphLogDrawer::kMinGraphHeight);

    // No single motion is as long as a tick. Dragged later past the end of the longer lap, the compared lap lengthens
    // the axis under a view that stays where it was, at the axis's end.
    compareTwoLaps(eXAxisMode::Time);
    window.setZoom(4);
    window.navigator().setScrollPosition(eGraphView::kScrollRange);
    const int first = canvas.view().firstVisibleTick();
    for (int x = 300; x <= 400; ++x) {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition({x, canvas.view().plotRect().height - 10});
        event.SetLeftDown(true);
        canvas.ProcessWindowEvent(event);
    }
    EXPECT_EQ(theLogStore.currentLapOffset(), -25);
    EXPECT_EQ(canvas.view().length, 55'025);
    EXPECT_EQ(canvas.view().firstVisibleTick(), first);
}

TEST_F(GraphLogMouse, TheMenuRearrangesTheGraphUnderThePointer)
{
    const struct {
        int graph;
        double depth;
        const char* label;
        const char* shape;
        const char* chosen = nullptr;
    } steps[] = {{0, 0.8, "Move down", "rpm | map | speed"},
                 {2, 0.8, "Move up", "rpm | speed | map"},
                 {1, 0.8, "Remove graph", "rpm | map"},
                 {1, 0.2, "Create new graph", "rpm | speed | map", "ecu.speed"},
                 {1, 0.8, "Create new graph", "rpm | speed | rpm | map", "ecu.rpm"},
                 {0, 0.8, "Insert channels", "rpm map | speed | rpm | map", "ecu.map"},
                 {3, 0.8, "Change channel", "rpm map | speed | rpm | speed", "ecu.speed"},
                 {0, 0.8, "Remove channel", "rpm | speed | rpm | speed"}};
    for (const auto& step : steps) {
        if (step.chosen)
            chooseNext(step.chosen);
        choose(pointIn(step.graph, 700, step.depth), step.label);
        EXPECT_EQ(shape(), step.shape) << step.label;
    }

    // The keys have moved on since the last click.
    tab.setCurrent(1, 0);
    chooseFromContextMenu(canvas, pointIn(1, 700), "Down Down Down Down Return");
    EXPECT_TRUE(waitUntil([this] { return tab.graphCount() == 3; }));
    EXPECT_EQ(shape(), "rpm | rpm | speed");
}

TEST_F(GraphLogMouse, TheMenuChangesAxesDisplayAndCursor)
{
    const eGraphAxis& map = tab.graphs[0].axes[0];
    const eGraphAxis& rpm = tab.graphs[1].axes[0];
    choose("Fit Y-Axis");
    EXPECT_TRUE(map.max == 90 && rpm.autoscale);
    choose("Fit All Y-Axes");
    choose("Toggle autoscale");
    EXPECT_TRUE(map.autoscale && !rpm.autoscale);
    choose("Toggle autoscale for all axes");
    choose("Toggle hide");
    EXPECT_TRUE(rpm.autoscale && map.channels[0].hidden);

    for (const char* label :
         {"Toggle line style", "Increase line width", "Increase line width", "Decrease line width", "Toggle grid"})
        choose(label);
    EXPECT_EQ(theGraphDisplay, (eGraphDisplay{3, eMarkerStyle::Markers, false}));

    choose("Find minimal value");
    EXPECT_EQ(window.cursor(), 500);
    choose("Find maximal value");
    EXPECT_EQ(window.cursor(), 750);

    for (const char* label : {"Channel properties", "Axis properties"}) {
        acceptNextDialog();
        choose(label);
    }
    EXPECT_THAT(dialogTitles, ElementsAre("Channel Properties", "Axis Properties"));
}

TEST_F(GraphLogMouse, TheMenuAddsEditsAndDeletesBookmarks)
{
    compareTwoLaps(eXAxisMode::Distance);
    window.setCursorPosition(700);
    acceptNextDialog();
    choose("Add bookmark");
    const auto& bookmarks = theLogStore.bookmarks();
    ASSERT_EQ(bookmarks.size(), 2U);
    EXPECT_EQ(std::pair(bookmarks[0].start, bookmarks[1].start), std::pair(8500, 58'500));

    onNextDialog([](wxDialog& editor) {
        findChildren<wxTextCtrl>(editor).front()->SetValue("Kerb");
        pressButton(editor, wxID_OK);
    });
    choose(pointIn(0, 702), "Edit bookmark", 0);
    EXPECT_EQ(bookmarks[1].title, "Kerb");

    moveMouse(canvas, pointIn(0, 702));
    EXPECT_EQ(canvas.GetToolTipText(), "Kerb\n");
    chooseFromContextMenu(canvas, pointIn(0, 702), "Up Up Up Return");
    EXPECT_TRUE(waitUntil([&] { return bookmarks.empty(); }));
}

TEST_F(GraphLogMouse, TheMenuOfAnEmptyTabOffersWhatNeedsNoGraph)
{
    tab.graphs.clear();
    theGraphDisplay.lineWidth = eGraphDisplay::kMaxLineWidth;
    canvas.activeDrawer()->selectAt(canvas.view(), {300, 300}, false);
    const eGraphContextMenu menu(window, -1);
    std::vector<wxString> enabled;
    for (const wxMenuItem* item : menu.menu().GetMenuItems()) {
        if (!item->IsSeparator() && item->IsEnabled())
            enabled.push_back(item->GetItemLabelText());
    }
    EXPECT_THAT(enabled, ElementsAre("Create new graph", "Toggle line style", "Decrease line width", "Toggle grid",
                                     "Fit Y-Axis", "Fit All Y-Axes", "Add bookmark"));
}

}  // namespace
