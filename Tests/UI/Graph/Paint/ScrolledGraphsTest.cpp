// Graphs too high for their canvas scroll under the strip and the rulers, and are hit where they are shown.

#include "PaintFixture.h"

#include "Engine/Base/Text.h"
#include "Engine/Graph/SampleSeries.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/Ruler.h"
#include "UI/Graph/Paint/ValueScale.h"
#include "UI/Theme/Scale.h"

#include <numeric>

#include <wx/event.h>

namespace {

constexpr int kBorders = 2;        ///< the lines between graphs, on top of a graph's own height
constexpr int kLegendPadding = 3;  ///< below a legend's rows

/// A log with laps, so that the lap strip covers the top of the first graph.
class ScrolledGraphs : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.speed", .unit = "km/h"}, {.name = "ecu.rpm"}});
        addTestLog(8000);
        fillConstantChannel("ecu.speed", 25, 36);
        fillChannelWith("ecu.rpm", 25, [](double seconds) { return 3000 + 100 * seconds; });
        addTestLaps({1000, 3000, 6000});
    }
};

eGraphView viewOfHeight(int height, int offset)
{
    eGraphView view = eGraphView::of({kPlotLeft + 600, height}, 1, 0);
    view.graphsOffset = offset;
    return view;
}

/// Channels of no log have no scale, so a graph's least height is that of its legend's band and a room as high below
/// it: of two rows, or one for a graph of one channel, and of one row for every graph where those do not fit.
eGraphTab tabOfChannelCounts(const std::vector<int>& counts)
{
    std::vector<std::vector<wxString>> graphs;
    for (const int count : counts) {
        std::vector<wxString> names;
        for (int channel = 0; channel < count; ++channel)
            names.push_back(wxString::Format("none.%d", channel));
        graphs.push_back(names);
    }
    return tabOf(graphs);
}

TEST_F(ScrolledGraphs, TakeTheirLeastHeightsAndScrollOnlyWhereThoseDoNotFit)
{
    for (const int scale : {96, 144, 192}) {
        useTextScale(scale);
        const int row = legendRowHeight();
        for (const std::vector<int>& counts : std::vector<std::vector<int>>{{1, 1}, {2, 1, 3}, {1, 1, 1, 1}, {4, 2}}) {
            eGraphTab tab = tabOfChannelCounts(counts);
            // The first graph's legend stands a little lower, below the lap strip.
            const auto bandOfOneRow = [&](int graph) { return row + kLegendPadding * (graph == 0 ? 2 : 1); };
            int fewerRows = 0;
            for (int graph = 0; graph < std::ssize(counts); ++graph)
                fewerRows += 2 * bandOfOneRow(graph) + kBorders;
            for (int height = rulerHeight() + 20; height < 500; height += 7) {
                for (const int offset : {-5, 0, 1, 23, 100000}) {
                    layoutGraphs(tab, viewOfHeight(height, offset));
                    const eGraphView view = viewOfHeight(height, offset);
                    const wxRect area = graphsArea(view);
                    // The last graph's lower border may lie on the ruler's first line.
                    const int room = std::max(graphsRect(view).height + 1 - stripHeight(view), 0);
                    const std::string where = std::to_string(scale) + " dpi, " + std::to_string(counts.size()) +
                                              " graphs, height " + std::to_string(height) + ", offset " +
                                              std::to_string(offset);
                    if (fewerRows <= room) {
                        // Nothing scrolls, whatever the offset: the graphs share the area as before.
                        EXPECT_EQ(graphsOverflow(tab, view), 0) << where;
                        EXPECT_EQ(tab.scrolledBy, 0) << where;
                        EXPECT_EQ(tab.graphs.back().bottom, graphsRect(view).height) << where;
                        eGraphTab unscrolled = tab;
                        layoutGraphs(unscrolled, viewOfHeight(height, 0));
                        for (int graph = 0; graph < tab.graphCount(); ++graph)
                            EXPECT_EQ(tab.graphs[graph].bottom, unscrolled.graphs[graph].bottom) << where;
                        continue;
                    }
                    const int overflow = fewerRows - room;
                    EXPECT_EQ(graphsOverflow(tab, view), overflow) << where;
                    EXPECT_EQ(tab.scrolledBy, std::clamp(offset, 0, overflow)) << where;
                    EXPECT_EQ(graphRect(tab, view, 0).y, area.y - tab.scrolledBy) << where;
                    for (int graph = 0; graph < tab.graphCount(); ++graph) {
                        EXPECT_EQ(graphRect(tab, view, graph).height, 2 * bandOfOneRow(graph))
                            << where << ", graph " << graph;
                    }
                    EXPECT_EQ(tab.graphs.back().bottom, stripHeight(view) - 1 + fewerRows - tab.scrolledBy) << where;
                }
            }
        }
    }
}

/// In a graph of one or two channels a few times as high as its legend's band, the highest value lies below the band,
/// and at its least height the traces have a room as high as the band at least: a graph of two channels that makes do
/// with the room of one row, as graphs that scroll do, showed a second row over its traces. A graph keeps half its
/// height for its traces, and a high graph draws as it always has.
TEST_F(ScrolledGraphs, LowGraphsDrawTheirTracesBelowTheirLegends)
{
    for (const int scale : {96, 144, 192}) {
        useTextScale(scale);
        const eGraphTab shape = tabOf({{"ecu.speed"}, {"ecu.rpm"}, {"ecu.speed", "ecu.rpm"}});
        int low = 0;
        int high = 0;
        for (int height = rulerHeight() + 40; height < 1400; height += 9) {
            for (const int offset : {0, 100000}) {
                const eGraphView view = viewOfHeight(height, offset);
                eGraphTab tab = shape;
                layoutGraphs(tab, view);
                for (int graph = 0; graph < tab.graphCount(); ++graph) {
                    const wxRect area = graphRect(tab, view, graph);
                    const wxRect panel = legendBox(tab, view, graph).panel;
                    const int band = panel.GetBottom() + 1 - area.y;
                    const int highestValue = area.y + contentOf(tab, view, graph).plotTop + valueMargin();
                    const std::string where = std::to_string(scale) + " dpi, height " + std::to_string(height) +
                                              ", offset " + std::to_string(offset) + ", graph " + std::to_string(graph);
                    if (area.height <= 4 * band && tab.graphs[graph].channelCount() <= 2) {
                        ++low;
                        EXPECT_GT(highestValue, panel.GetBottom()) << where;
                        EXPECT_GE(area.height - band, band) << where;
                    }
                    EXPECT_LE(contentOf(tab, view, graph).plotTop, area.height / 2) << where;
                    if (area.height >= 6 * band) {
                        ++high;
                        EXPECT_EQ(contentOf(tab, view, graph).plotTop, 0) << where;
                    }
                }
            }
        }
        EXPECT_GT(low, 0) << scale;
        EXPECT_GT(high, 0) << scale;
    }
}

TEST_F(ScrolledGraphs, AreHitWhereTheyAreShownAndNotUnderTheStripOrTheRuler)
{
    eGraphTab tab = tabOf({{"ecu.speed", "ecu.rpm"}, {"ecu.rpm"}, {"ecu.speed"}, {"ecu.rpm", "ecu.speed"}});
    const int low = stripHeight(viewOfHeight(100, 0)) + rulerHeight() + 3 * legendRowHeight();
    eGraphView view = viewOfHeight(low, 0);
    layoutGraphs(tab, view);
    const int overflow = graphsOverflow(tab, view);
    ASSERT_GT(overflow, legendRowHeight());
    const wxRect area = graphsArea(view);
    const eGraphTab unscrolled = tab;

    // Scrolled so that the second graph's top is the area's top.
    view.graphsOffset = graphRect(unscrolled, view, 1).y - area.y;
    layoutGraphs(tab, view);
    const wxRect second = graphRect(tab, view, 1);
    EXPECT_EQ(second.y, area.y);
    EXPECT_EQ(graphAt(tab, view, second.y + 1), 1);
    EXPECT_EQ(graphAt(tab, view, area.y - 1), 1) << "the strip covers the second graph";
    EXPECT_EQ(graphAt(tab, view, area.GetBottom() + 1), -1) << "the ruler covers the rest";

    // A click on the shown legend selects its row; one on the ruler, over a graph that lies below it, nothing.
    eGraphLogDrawer drawer(tab);
    const eLegendBox legend = legendBox(tab, view, 1);
    EXPECT_TRUE(drawer.selectAt(view, {legend.panel.x + 5, legend.firstRowTop + 1}, true));
    EXPECT_EQ(tab.current, (eGraphPosition{1, 0}));
    const eLegendBox hidden = legendBox(tab, view, 3);
    ASSERT_GT(hidden.firstRowTop, area.GetBottom());
    EXPECT_FALSE(drawer.selectAt(view, {hidden.panel.x + 5, hidden.firstRowTop + 1}, true));
    EXPECT_EQ(tab.current, (eGraphPosition{1, 0}));

    // The boundaries of graphs at their least heights do not move.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_y = tab.graphs[1].bottom;
    EXPECT_FALSE(drawer.handleDrag(view, press));

    // The bookmarks' labels have their row at the foot of the last graph, and scroll with it: out of sight here, and
    // in sight at the area's foot when scrolled to the end.
    theLogStore.addBookmark({.start = 100, .end = 200, .title = "Kerb"});
    layoutGraphs(tab, view);
    const wxRect band = bookmarkLabelBand(tab, view);
    ASSERT_FALSE(band.IsEmpty());
    EXPECT_EQ(band.GetBottom(), graphRect(tab, view, 3).GetBottom());
    EXPECT_GT(band.y, area.GetBottom());
    view.graphsOffset = 100000;
    layoutGraphs(tab, view);
    EXPECT_EQ(bookmarkLabelBand(tab, view).GetBottom(), graphRect(tab, view, 3).GetBottom());
    EXPECT_TRUE(area.Contains(bookmarkLabelBand(tab, view)));
}

TEST_F(ScrolledGraphs, CoverNeitherTheStripNorTheRulerAndChangeNothingWhereTheyFit)
{
    eGraphTab tab = tabOf({{"ecu.speed", "ecu.rpm"}, {"ecu.rpm"}, {"ecu.speed"}, {"ecu.rpm", "ecu.speed"}});
    const int low = stripHeight(viewOfHeight(100, 0)) + rulerHeight() + 3 * legendRowHeight();
    const ePicture top(tab, viewOfHeight(low, 0));
    const ePicture scrolled(tab, viewOfHeight(low, 100000));
    const wxRect area = graphsArea(viewOfHeight(low, 0));
    const auto sameRows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < kPlotLeft + 600; ++x) {
                if (top.at(x, y) != scrolled.at(x, y))
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(sameRows(0, area.y)) << "the strip";
    EXPECT_TRUE(sameRows(area.GetBottom() + 1, low)) << "the ruler";
    EXPECT_FALSE(sameRows(area.y, area.GetBottom() + 1)) << "the graphs";

    // A canvas high enough shows the same picture at any offset.
    EXPECT_TRUE(ePicture(tab, viewOfHeight(400, 0)) == ePicture(tab, viewOfHeight(400, 60)));
}

TEST_F(ScrolledGraphs, WriteTheirScalesNumbersWholeWithinTheArea)
{
    for (const int scale : {96, 192}) {
        useTextScale(scale);
        const eGraphTab shape = tabOf({{"ecu.speed", "ecu.rpm"}, {"ecu.rpm"}, {"ecu.speed"}, {"ecu.rpm", "ecu.speed"}});
        const int low = stripHeight(viewOfHeight(100, 0)) + rulerHeight() + 5 * legendRowHeight();
        int numbers = 0;
        for (int offset = 0; offset < 400; offset += 7) {
            const eGraphView view = viewOfHeight(low, offset);
            eGraphTab tab = shape;
            layoutGraphs(tab, view);
            ASSERT_GT(graphsOverflow(tab, view), 0);
            const wxRect area = graphsArea(view);
            for (int graph = 0; graph < tab.graphCount(); ++graph) {
                eRecordingDC dc(view.size);
                eSeriesCache cache;
                drawTrace(dc, tab, view, graph, cache);
                for (const eDrawnText& text : dc.drawnTexts()) {
                    if (text.rect.GetRight() >= scaledAxisAreaWidth())
                        continue;
                    ++numbers;
                    EXPECT_TRUE(area.Contains(text.rect))
                        << scale << " dpi, offset " << offset << ", graph " << graph << ": " << toUtf8(text.text)
                        << " at " << text.rect.y << " to " << text.rect.GetBottom() << " in " << area.y << " to "
                        << area.GetBottom();
                }
            }
        }
        EXPECT_GT(numbers, 0) << scale;
    }
}

}  // namespace
