// A log that lacks some of the channels of the log before it: its graphs show nothing of theirs there.
#include "PaintFixture.h"

#include "Engine/Base/Palette.h"
#include "Engine/Channels/LogMap.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PlotLayout.h"

namespace {

eRgb colourOf(const wxString& name)
{
    return theGraphPalette.colour(theLogMap.channel(testChannelId(name)).colourIndex);
}

TEST(LaterLog, ShowsNoValueAndNoTraceOfAChannelThatItLacks)
{
    declareChannels({{.name = "ecu.rpm", .unit = "rpm"},
                     {.name = "ecu.speed", .unit = "km/h", .divider = 10},
                     {.name = "ecu.oilPressure", .unit = "bar", .divider = 10},
                     {.name = "ecu.throttle", .unit = "%"}});
    addTestLog(60'000, "Stint20.vdxlog");
    fillChannelWith("ecu.rpm", 50, [](double t) { return 1054 + 5000 * (1 - t / 120); });
    fillChannelWith("ecu.speed", 50, [](double t) { return 120 * (1 - t / 120); });
    fillConstantChannel("ecu.oilPressure", 50, 21);
    fillChannelWith("ecu.throttle", 50, [](double t) { return 50 + 40 * std::sin(t); });
    const int odd = addTestLog(60'000, "Odd.vdxlog");
    fillChannelWith("ecu.throttle", 50, [](double t) { return 50 + 40 * std::cos(t); });
    theLogStore.visibleTickCount = theLogStore.tickCount;

    eGraphTab tab = tabOf({{"ecu.rpm"}, {"ecu.speed"}, {"ecu.oilPressure"}, {"ecu.throttle"}});
    eGraphView view = eGraphView::of({1200, 600}, 1.0 / 400, 0);
    view.display.drawGrid = false;
    const int cursor = odd + 47'000;
    view.placeCursor(cursor);
    ePicture(tab, view).save("later-log-lacks-channels");

    const ePicture picture(tab, view);
    layoutGraphs(tab, view);
    const int x = kPlotLeft + static_cast<int>(view.tickToPixel(odd + 30'000));
    for (int graph = 0; graph < std::ssize(tab.graphs); ++graph) {
        const eTrace trace = eGraphContent(tab.graphs[graph], 100).traces.at(0);
        const wxString name = trace.channel->ref.name;
        const bool lacked = name != "ecu.throttle";
        EXPECT_EQ(readoutsAtCursor(trace, view).at(0).text.empty(), lacked) << name;

        const wxRect area = graphRect(tab, view, graph);
        int tracePixels = 0;
        for (int y = area.y; y < area.GetBottom(); ++y)
            tracePixels += picture.at(x, y) == colourOf(name) ? 1 : 0;
        EXPECT_EQ(tracePixels == 0, lacked) << name;
    }
}

}  // namespace
