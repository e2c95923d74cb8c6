#include "UI/Graph/GraphNavigator.h"

#include "Support/Engine/Printers.h"
#include "Support/TestLaps.h"
#include "UI/Graph/StatusTexts.h"
#include "UI/Theme/Scale.h"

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
