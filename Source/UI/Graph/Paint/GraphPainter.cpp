#include "UI/Graph/Paint/GraphPainter.h"

#include "Engine/Graph/GraphTab.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "UI/Graph/Paint/ChannelTrace.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/StripScale.h"
#include "UI/Graph/Paint/ValueScale.h"

#include <algorithm>

namespace {

constexpr eSchemeColour kSeparator{{101, 101, 101}, {153, 153, 153}};

/// The scale of this axis always stands at the right edge.
constexpr int kRightAxis = 1;
constexpr int kLeftScaleInset = 4;
constexpr int kRightScaleInset = 10;

/// How far the compared lap fades (to white in the dark scheme) where several channels must stay apart.
constexpr double kComparedLapFade = 0.75;

void drawChannels(const eTraceTarget& target, const eGraphContent& content, const eGraphView& view)
{
    const std::vector<eLapPass> passes = lapPassesOf(view);
    for (const eTrace& trace : content.traces) {
        if (trace.kind == eTraceKind::None)
            continue;
        const wxColour colour = graphColour(trace.descriptor->colourIndex);
        if (view.comparison.active) {
            const double fade = content.traces.size() > 1 ? kComparedLapFade : 1;
            drawChannelTrace(target, trace, passes.back(), fadeTowardsComparedLap(colour, fade));
        }
        drawChannelTrace(target, trace, passes.front(), colour);
    }
}

void shadeExcludedRanges(wxDC& dc, const eGraphView& view, const wxRect& area)
{
    const eStripScale scale(view);
    for (const eExcludedRange& range : theExcludedRanges.ranges()) {
        const int left = scale.xOf(range.startTick);
        drawMarkerBitmap(dc, {left, area.y, scale.xOf(range.endTick) - left, area.height}, true);
    }
}

}  // namespace

namespace {

wxRect plotOf(const eGraphContent& content, const eGraphView& view, const wxRect& area)
{
    return {scaledAxisAreaWidth(), area.y + content.plotTop, view.plotWidth(), content.plotHeight};
}

/// The rows in which the scales' numbers keep, whole: while the graphs scroll, those of the graphs' area too.
eRowsInSight rowsInSight(const eGraphTab& tab, const eGraphView& view)
{
    eRowsInSight rows = view.rowsInSight;
    if (tab.scrolledBy > 0 || graphsOverflow(tab, view) > 0) {
        const wxRect shown = graphsArea(view);
        rows.first = std::max(rows.first, shown.y);
        rows.last = std::min(rows.last, shown.GetBottom());
    }
    return rows;
}

}  // namespace

eGraphContent contentOf(const eGraphTab& tab, const eGraphView& view, int graph)
{
    // Below the traces of the last graph stand the bookmarks' labels.
    const int height = graphRect(tab, view, graph).height - tracesBottomInset(tab, view, graph);
    return {tab.graphs[graph], std::max(height, 1), valueMargin(), tracesInset(tab, view, graph)};
}

void drawTrace(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph, eSeriesCache& cache)
{
    const wxRect area = graphRect(tab, view, graph);
    if (area.IsEmpty())
        return;
    const int selectedAxis = tab.graphs[graph].selectedAxis;
    const eGraphContent content = contentOf(tab, view, graph);
    const wxRect plot = plotOf(content, view, area);

    useText(dc, graphScaleFont(), kTextColour());
    {
        // The traces and the grid end above the plot's foot, and left of the numbers of a right-hand scale, as they
        // begin right of the left-hand one's.
        int right = plot.x + plot.width;
        if (const eValueRange* range = content.rangeOf(kRightAxis)) {
            const wxRect numbers = valueLabelsExtent(dc, plot, area.width - kRightScaleInset, *range, content.list,
                                                     rowsInSight(tab, view));
            if (!numbers.IsEmpty())
                right = std::clamp(numbers.x - kScaleGap, plot.x, right);
        }
        const wxDCClipper clip(dc, plot.x, area.y, right - plot.x, plot.GetBottom() + 1 - area.y);
        if (const eValueRange* range = content.rangeOf(selectedAxis); range && view.display.drawGrid)
            drawValueGrid(dc, plot, *range, content.list);
        eFillBatch fills(dc);
        drawChannels({dc, fills, plot, view.display, cache}, content, view);
    }
    if (const eValueRange* range = content.rangeOf(selectedAxis == kRightAxis ? 0 : selectedAxis))
        drawValueScale(dc, plot, plot.x - kLeftScaleInset, *range, content.list, rowsInSight(tab, view));
    if (!view.comparison.active)
        shadeExcludedRanges(dc, view, area);
    if (const eValueRange* range = content.rangeOf(kRightAxis))
        drawValueScale(dc, plot, area.width - kRightScaleInset, *range, content.list, rowsInSight(tab, view));
}

wxRect rightScaleExtent(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph)
{
    const wxRect area = graphRect(tab, view, graph);
    if (area.IsEmpty())
        return {};
    const eGraphContent content = contentOf(tab, view, graph);
    const eValueRange* range = content.rangeOf(kRightAxis);
    if (!range)
        return {};
    const wxDCFontChanger font(dc, graphScaleFont());
    return valueLabelsExtent(dc, plotOf(content, view, area), area.width - kRightScaleInset, *range, content.list,
                             rowsInSight(tab, view));
}

void drawRightScaleNumbers(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph, const wxRect& area)
{
    const wxRect graphArea = graphRect(tab, view, graph);
    if (graphArea.IsEmpty())
        return;
    const eGraphContent content = contentOf(tab, view, graph);
    if (const eValueRange* range = content.rangeOf(kRightAxis)) {
        const wxDCClipper clip(dc, area);
        useText(dc, graphScaleFont(), kTextColour());
        drawValueNumbers(dc, plotOf(content, view, graphArea), graphArea.width - kRightScaleInset, *range, content.list,
                         rowsInSight(tab, view));
    }
}

void paintGraphSeparators(wxDC& dc, const eGraphTab& tab, const eGraphView& view)
{
    for (int graph = 0; graph + 1 < tab.graphCount(); ++graph)
        fillRect(dc, {0, tab.graphs[graph].bottom - 1, view.size.x, 2}, kSeparator());
}

std::vector<eLapPass> lapPassesOf(const eGraphView& view)
{
    const auto pass = [&](eLapPassKind kind) {
        return eLapPass(kind, view.comparison, view.firstVisibleTick(), view.zoom);
    };
    if (!view.comparison.active)
        return {pass(eLapPassKind::WholeLog)};
    return {pass(eLapPassKind::BaseLap), pass(eLapPassKind::ComparedLap)};
}
