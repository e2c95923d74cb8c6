#include "UI/Graph/GraphNavigator.h"

#include "Support/Engine/Printers.h"
#include "Support/TestLaps.h"
#include "UI/Graph/StatusTexts.h"
#include "UI/Theme/Scale.h"

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

class GraphNavigator : public testing::Test, protected eGraphNavigator {
protected:
    GraphNavigator()
    {
        addTwoLapLog();
        setSize({1000 + scaledAxisAreaWidth(), 500});
    }

    /// The steps of that length until playback stops.
    int playToTheEnd(int stepMs)
    {
        int steps = 1;
        while (steps < 10'000 && play(stepMs))
            ++steps;
        return steps;
    }
};

TEST_F(GraphNavigator, TakesTheStoresCursorButNeverItsNone)
{
    settleCursor();
    EXPECT_EQ(cursor(), 120'000);
    EXPECT_EQ(view().cursorPixel, 1000);
    EXPECT_EQ(theLogStore.cursorTick, kNoCursor);

    theLogStore.setCursor(700);
    EXPECT_EQ(cursor(), 120'000);
    requestCursorResync();
    EXPECT_EQ(cursor(), 700);
}

TEST_F(GraphNavigator, ZoomsAboutTheCursorWithinItsLimits)
{
    setScrollPosition(5000);
    dragTo(300, false);
    zoomIn();
    EXPECT_NEAR(view().cursorPixel, 300, 2);
    zoomTo(100);
    EXPECT_EQ(zoom(), 16);
    zoomTo(0);
    EXPECT_EQ(zoom(), 1.0 / 512);
    compareTwoLaps(eXAxisMode::Time);
    zoomTo(0);
    EXPECT_EQ(zoom(), 1.0 / 64);
}

TEST_F(GraphNavigator, TheViewFollowsACursorNearItsEdge)
{
    scrollToStart();
    moveCursorBy(445, false);
    EXPECT_EQ(view().firstVisibleTick(), 0);
    moveCursorBy(100, false);
    EXPECT_EQ(theLogStore.cursorTick, 1090);
    EXPECT_NEAR(view().cursorPixel, 900, 1);
    moveCursorBy(-420, false);
    EXPECT_NEAR(view().cursorPixel, 100, 1);

    scrollByPixels(500);
    EXPECT_EQ(cursor(), view().firstVisibleTick());
    EXPECT_NEAR(cursor(), 650, 1);
}

TEST_F(GraphNavigator, ShowsAPositionExactly)
{
    setZoom(1.0 / 7);
    showPosition(54'321);
    EXPECT_EQ(theLogStore.cursorTick, 54'321);
    EXPECT_NEAR(view().cursorPixel, 500, 1);

    const double scroll = scrollPosition();
    showPosition(55'001);
    EXPECT_EQ(theLogStore.cursorTick, 55'001);
    EXPECT_EQ(scrollPosition(), scroll);
}

TEST_F(GraphNavigator, TheMouseSelectsAndZooms)
{
    scrollToStart();
    dragTo(700, true);
    dragTo(200, true);
    release(true);
    EXPECT_EQ(selection(), (eGraphSelection{700, 200}));
    EXPECT_EQ(statusTexts(view()).position, "S: 0:00.400s");
    EXPECT_EQ(statusTexts(view()).length, "L: 0:01.000s");

    dragTo(50, true);
    release(true);
    EXPECT_FALSE(selection());

    openZoomBox(400);
    release(false);
    stretchZoomBox(500);
    EXPECT_EQ(selection(), (eGraphSelection{400, 500}));
    release(false);
    EXPECT_FALSE(selection());
    EXPECT_DOUBLE_EQ(zoom(), 9.5);
    EXPECT_EQ(cursor(), 450);
    EXPECT_NEAR(view().cursorPixel, 500, 10);
}

TEST_F(GraphNavigator, PlaysInRealTimeOnBothAxes)
{
    setZoom(1.0 / 64);
    scrollToStart();
    EXPECT_TRUE(play(0));
    EXPECT_TRUE(play(47));
    EXPECT_EQ(cursor(), 23.5);
    EXPECT_EQ(playToTheEnd(100), 2400);
    EXPECT_EQ(cursor(), 120'000);
    EXPECT_EQ(zoom(), 1.0 / 64);

    // The base lap takes 100 s, and ends before the axis does.
    compareTwoLaps(eXAxisMode::Distance);
    scrollToStart();
    EXPECT_NEAR(playToTheEnd(100), 1000, 80);
    EXPECT_NEAR(cursor(), 10'000, 3);
}

/// The view spans the whole axis, with a margin of a few per cent, and no more.
testing::AssertionResult showsWholeAxis(const eGraphView& view)
{
    const int length = theLogStore.visibleLength();
    const int first = view.firstVisibleTick();
    const int last = view.lastVisibleTick();
    if (first == 0 && last >= length && last <= 1.1 * length)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "ticks " << first << " to " << last << " of " << length;
}

TEST(GraphNavigatorFit, AViewThatFitsTheWholeAxisWaitsForALogAndAPlot)
{
    eGraphNavigator navigator;
    navigator.setFitsWholeAxis(true);
    EXPECT_EQ(navigator.zoom(), 1);
    navigator.setSize({1000 + scaledAxisAreaWidth(), 500});
    EXPECT_FALSE(navigator.refitWholeAxis());
    EXPECT_EQ(navigator.zoom(), 1);

    addTwoLapLog();
    navigator.setSize({10, 10});
    EXPECT_FALSE(navigator.refitWholeAxis());
    navigator.setSize({1000 + scaledAxisAreaWidth(), 500});
    EXPECT_TRUE(showsWholeAxis(navigator.view()));
    EXPECT_FALSE(navigator.refitWholeAxis());
}

TEST_F(GraphNavigator, AViewThatFitsTheWholeAxisFollowsItUntilItIsMoved)
{
    // As it starts: a pixel a tick, the last second of the log.
    EXPECT_FALSE(fitsWholeAxis());
    EXPECT_EQ(view().firstVisibleTick(), 119'000);
    setFitsWholeAxis(true);
    EXPECT_TRUE(showsWholeAxis(view()));

    // A narrower plot; one too narrow for the whole axis at the widest zoom, which shows its end; an axis that
    // becomes a compared lap.
    setSize({300 + scaledAxisAreaWidth(), 500});
    EXPECT_TRUE(showsWholeAxis(view()));
    setSize({100 + scaledAxisAreaWidth(), 500});
    EXPECT_EQ(zoom(), kMinZoom);
    EXPECT_EQ(view().lastVisibleTick(), 120'000);
    setSize({1000 + scaledAxisAreaWidth(), 500});
    compareTwoLaps(eXAxisMode::Time);
    ASSERT_EQ(theLogStore.visibleLength(), 55'000);
    EXPECT_TRUE(refitWholeAxis());
    EXPECT_TRUE(showsWholeAxis(view()));
    theLogStore.endLapComparison();
    EXPECT_TRUE(refitWholeAxis());
    EXPECT_TRUE(showsWholeAxis(view()));

    // The cursor moves within the view, which stays whole.
    setCursor(70'000);
    moveCursorBy(20, false);
    dragTo(100, true);
    release(true);
    EXPECT_TRUE(fitsWholeAxis());

    // Whatever zooms or scrolls the view places it there: the plot's width no longer changes it.
    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"zoom in", [this] { zoomIn(); }},
        {"zoom out", [this] { zoomOut(); }},
        {"set a zoom", [this] { setZoom(0.5); }},
        {"scroll", [this] { scrollByPixels(-10); }},
        {"scroll bar", [this] { setScrollPosition(100); }},
        {"to the start", [this] { scrollToStart(); }},
        {"to the end", [this] { scrollToEnd(); }},
        {"onto a range",
         [this] {
             zoomToRange({1000, 2000});
         }},
        {"onto a lap", [this] { jump(*jumpToLap(1)); }},
        {"onto the selection", [this] { zoomToSelection(); }},
    };
    for (const auto& [name, move] : moves) {
        setSize({300 + scaledAxisAreaWidth(), 500});
        setFitsWholeAxis(true);
        dragTo(50, true);
        dragTo(150, true);
        move();
        EXPECT_FALSE(fitsWholeAxis()) << name;
        const std::pair placed{zoom(), view().firstVisibleTick()};
        setSize({700 + scaledAxisAreaWidth(), 500});
        EXPECT_FALSE(refitWholeAxis()) << name;
        EXPECT_EQ(zoom(), placed.first) << name;
    }
}

TEST_F(GraphNavigator, SurvivesAPlotWithoutWidth)
{
    setSize({10, 10});
    zoomIn();
    jump(*jumpToLap(1));
    moveCursorBy(5, true);
    scrollByPixels(10);
    zoomToSelection();
    EXPECT_TRUE(std::isfinite(scrollPosition()) && std::isfinite(cursor()) && zoom() > 0);
}

TEST(StatusTexts, TheZoomHasTheDecimalsThatItNeeds)
{
    for (const auto& [zoom, text] : {std::pair{16.0, "zoom: 1600%"},
                                     {0.13, "zoom: 13%"},
                                     {0.1, "zoom: 10%"},
                                     {0.105, "zoom: 10.5%"},
                                     {1.0 / 512, "zoom: 0.2%"},
                                     {0.0005, "zoom: 0.05%"}})
        EXPECT_EQ(zoomText(zoom), text);
}

}  // namespace
