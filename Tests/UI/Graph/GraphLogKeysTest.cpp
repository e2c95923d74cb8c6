#include "Engine/Base/ProjectType.h"
#include "GraphLogFixture.h"
#include "Platform/Clock.h"
#include "UI/Keys/KeyBindings.h"

using testing::ElementsAre;

namespace {

class GraphLogKeys : public GraphLogFixture {
protected:
    /// The focus returns from a dialog in its own time.
    void press(const wxString& keys)
    {
        ASSERT_TRUE(waitUntil([this] { return canvas.HasFocus(); }));
        pressKeys(keys);
    }
};

TEST_F(GraphLogKeys, MoveTheCursorAndTheView)
{
    const struct {
        const char* keys;
        double cursor;
        double zoom = 1;
    } steps[] = {{"Right Right", 4}, {"Left", 2},          {"ctrl+Right ctrl+Right", 42},
                 {"ctrl+Left", 22},  {"shift+Right", 100}, {"shift+Left", 100},
                 {"shift+m", 750},   {"m", 500},           {"Up Up", 500, 4},
                 {"Down", 500, 2},   {"ctrl+0", 500},      {"End", 120'000},
                 {"Home", 0}};
    for (const auto& step : steps) {
        press(step.keys);
        EXPECT_NEAR(window.cursor(), step.cursor, step.cursor == 100 ? 1 : 0) << step.keys;
        EXPECT_EQ(window.zoom(), step.zoom) << step.keys;
    }

    press("shift+Right shift+Right shift+Left");
    EXPECT_NEAR(canvas.view().firstVisibleTick(), 100, 1);

    press("Home ctrl+Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Left shift+Escape");
    EXPECT_EQ(window.selection(), (eGraphSelection{20, 40}));
    EXPECT_EQ(toolText(2), "L: 0:00.040s");
    press("z");
    EXPECT_EQ(window.cursor(), 30);
    EXPECT_EQ(toolText(0), "zoom: 1600%");
    press("ctrl+shift+Right Escape");
    EXPECT_FALSE(window.selection());
    EXPECT_EQ(toolText(1), "C: 0:00.062s");
    EXPECT_EQ(toolText(2), "");
}

TEST_F(GraphLogKeys, RearrangeTheGraphs)
{
    const struct {
        const char* keys;
        const char* shape;
        const char* chosen = nullptr;
    } steps[] = {{"alt+Next", "rpm | map | speed"},
                 {"Next alt+Prior", "rpm | speed | map"},
                 {"shift+Prior ctrl+g", "rpm speed | map"},
                 {"shift+Next ctrl+u", "rpm | speed | map"},
                 {"Next Next Prior shift+Delete", "rpm | map"},
                 {"Insert", "rpm | map speed", "ecu.speed"},
                 {"Delete", "rpm | speed"},
                 {"e", "rpm | map", "ecu.map"},
                 {"Prior c", "rpm | speed | map", "ecu.speed"}};
    for (const auto& step : steps) {
        if (step.chosen)
            chooseNext(step.chosen);
        press(step.keys);
        EXPECT_EQ(shape(), step.shape) << step.keys;
    }
}

TEST_F(GraphLogKeys, ChangeAxesAndDisplay)
{
    const eGraphAxis& map = tab.graphs[0].axes[0];
    const eGraphAxis& rpm = tab.graphs[1].axes[0];
    press("y");
    EXPECT_EQ(std::tuple(map.min, map.max, map.autoscale, rpm.autoscale), std::tuple(20.0, 90.0, false, true));
    press("shift+y a");
    EXPECT_TRUE(map.autoscale && !rpm.autoscale);
    press("shift+a h");
    EXPECT_TRUE(map.autoscale && rpm.autoscale && map.channels[0].hidden);

    press("equal equal equal equal equal minus shift+s g");
    EXPECT_EQ(theGraphDisplay, (eGraphDisplay{5, eMarkerStyle::Markers, false}));

    press("t");
    EXPECT_EQ(theLogStore.xAxisMode, eXAxisMode::Distance);
    compareTwoLaps(eXAxisMode::Distance);
    press("t");
    EXPECT_EQ(theLogStore.xAxisMode, eXAxisMode::Time);
    theDesktopType = eProjectType::Dyno;
    press("t");
    EXPECT_EQ(theLogStore.xAxisMode, eXAxisMode::Time);
}

TEST_F(GraphLogKeys, OpenTheDialogs)
{
    for (const char* keys : {"Return", "shift+Return"}) {
        acceptNextDialog();
        press(keys);
    }
    EXPECT_THAT(dialogTitles, ElementsAre("Channel Properties", "Axis Properties"));

    window.setCursorPosition(500);
    acceptNextDialog();
    press("ctrl+shift+Left ctrl+t");
    ASSERT_EQ(theLogStore.bookmarks().size(), 1U);
    EXPECT_EQ(std::pair(theLogStore.bookmarks()[0].start, theLogStore.bookmarks()[0].end), std::pair(480, 500));
    EXPECT_FALSE(window.selection());
}

TEST_F(GraphLogKeys, OfTwoActionsOnOneKeyTheEarlierRuns)
{
    theKeyBindings.entry(eKEY_GRAPH_LOG_TOGGLE_GRID).setChord({'Q'});
    theKeyBindings.entry(eKEY_GRAPH_LOG_INCREASE_LINE).setChord({'Q'});
    press("q g");
    EXPECT_EQ(theGraphDisplay, (eGraphDisplay{3}));
}

TEST_F(GraphLogKeys, SpacePlaysAFreshLogFromItsStartToItsEnd)
{
    std::int64_t milliseconds = 0;
    setClock([&] { return milliseconds * 1'000'000; });
    theLogStore.clearCursor();
    theBroadcast.send(eChange::Store);

    press("space");
    host.beat();
    EXPECT_EQ(theLogStore.cursorTick, 25);
    milliseconds += 1000;
    host.beat();
    EXPECT_EQ(toolText(1), "C: 0:01.050s");

    // A pause costs no time of the log.
    press("space");
    milliseconds += 9000;
    press("space");
    host.beat();
    EXPECT_EQ(theLogStore.cursorTick, 550);

    theBroadcast.send(eChange::LoadStarting);
    EXPECT_FALSE(theLogStore.playing);

    press("space");
    host.beat();
    milliseconds += 300'000;
    host.beat();
    EXPECT_FALSE(theLogStore.playing);
    EXPECT_EQ(window.cursor(), 120'000);
    setClock({});
}

TEST_F(GraphLogKeys, FindASpikeOfOneSampleInAnHour)
{
    declareChannels({{.name = "ecu.map"}});
    addTestLog(1'800'000);
    std::vector<double> values(1'800'000);
    values[1'234'567] = 1000;
    fillChannel("ecu.map", 500, values);
    theBroadcast.send(eChange::ChannelReferences);
    theBroadcast.send(eChange::Store);

    window.setZoom(0);
    window.setCursorPosition(1'200'000);
    const int first = canvas.view().firstVisibleTick();
    press("shift+m");
    EXPECT_EQ(toolText(1), "C: 41:09.134s");
    EXPECT_EQ(canvas.view().firstVisibleTick(), first);
}

/// The compared lap, 110 s long beside the base lap's 100 s, shifted 10 s later on the time axis: its end, 120 s after
/// the base lap's start, is where End takes the cursor and the view. Shifted earlier, it ends before the longer lap's
/// length, which End reaches as before.
TEST_F(GraphLogKeys, EndReachesTheEndOfAComparedLapShiftedLater)
{
    compareTwoLaps(eXAxisMode::Time);
    theBroadcast.send(eChange::Laps);
    host.beat();
    theLogStore.setCurrentLapOffset(-5000);
    press("End");
    EXPECT_EQ(window.cursor(), 60'000);
    EXPECT_EQ(toolText(1), "C: 2:00.000s");
    EXPECT_GE(canvas.view().lastVisibleTick(), 60'000);

    theLogStore.setCurrentLapOffset(5000);
    press("Home End");
    EXPECT_EQ(window.cursor(), 55'000);
}

/// "t" turns the axis of a lap comparison between time and distance. The cursor keeps its number, and the status reads
/// it at once in the unit of the axis now shown: 5000 ticks are 10 s, and 5000 tenths of a metre 500 m.
TEST_F(GraphLogKeys, TheCursorsNumberReadsInTheUnitOfTheAxis)
{
    compareTwoLaps(eXAxisMode::Time);
    theBroadcast.send(eChange::Laps);
    host.beat();
    window.setCursorPosition(5000);
    host.beat();
    ASSERT_EQ(toolText(1), "C: 0:10.000s");
    press("t");
    EXPECT_EQ(window.cursor(), 5000);
    EXPECT_EQ(toolText(1), "C: 500.000m");
    press("t");
    EXPECT_EQ(toolText(1), "C: 0:10.000s");
}

}  // namespace
