// Where the parts of a graph log tab lie on the canvas. Painting and hit testing share it.
#pragma once

#include "UI/Graph/Paint/GraphView.h"

class eGraphTab;

/// The height of the lap or section strip along the top; 0 while there is none.
[[nodiscard]] int stripHeight(const eGraphView& view);

/// Whether the compared lap has a ruler of its own, above the main one: dyno runs on the time axis.
[[nodiscard]] bool hasComparedRuler(const eGraphView& view);

/// The plot rectangle without that ruler: what the heights of the graphs share. The strip covers its top.
[[nodiscard]] wxRect graphsRect(const eGraphView& view);

/// Sets the graphs' bottoms for this view. Canvases of different sizes share a tab, so call it before any of the
/// functions below and before the tab's own `graphBoundaryAt` and `resizeGraph`. Where the plot is too low for the
/// least heights of the graphs, they take those and lie beyond the plot's foot, moved up by the view's
/// `graphsOffset` as far as that reaches. Returns the height of the graphs' area that shows the lowest of them whole
/// while they scroll; 0 without graphs.
int layoutGraphs(eGraphTab& tab, const eGraphView& view);

/// The canvas's height that gives the graphs' area `lowestGraph`, beside the strip and the rulers.
[[nodiscard]] int leastCanvasHeight(const eGraphView& view, int lowestGraph);

/// Where the graphs are seen: below the strip, above the rulers. Whatever is drawn of them stays inside.
[[nodiscard]] wxRect graphsArea(const eGraphView& view);

/// How far the graphs reach below `graphsArea` when not scrolled; 0 when they fit, and nothing scrolls.
[[nodiscard]] int graphsOverflow(const eGraphTab& tab, const eGraphView& view);

/// The axis area included. It may lie partly or wholly outside `graphsArea` while the graphs scroll.
[[nodiscard]] wxRect graphRect(const eGraphTab& tab, const eGraphView& view, int graph);

/// The graph shown at `y`, or -1 below the graphs' area. The strip counts as part of the graph under it.
[[nodiscard]] int graphAt(const eGraphTab& tab, const eGraphView& view, int y);

inline constexpr int kMaxLegendRows = 32;

/// The height of a row of bookmark labels.
[[nodiscard]] int bookmarkLabelRowHeight();

/// Where the bookmarks' labels stand: rows of their own at the foot of the last graph, below its traces, across the
/// canvas's width. Empty where the log has no bookmarks, or where the graph has no room for a row beside its traces
/// and two numbers of its scale. It may lie partly or wholly outside `graphsArea` while the graphs scroll.
[[nodiscard]] wxRect bookmarkLabelBand(const eGraphTab& tab, const eGraphView& view);

/// How far above the graph's foot its plot ends: the height of the bookmarks' label band in the last graph, else 0.
[[nodiscard]] int tracesBottomInset(const eGraphTab& tab, const eGraphView& view, int graph);

/// The panel with a graph's channel names and values.
struct eLegendBox {
    wxRect panel;
    int firstRowTop = 0;
    int rowHeight = 1;
    int rowCount = 0;          ///< the rows that fit into the graph, of the first `kMaxLegendRows` channels
    bool moved = false;        ///< to the right end of the plot, away from the cursor
    bool valuesBelow = false;  ///< each row's values stand on a line below its name, for a narrow panel

    /// Never when the graph has no channel or the view has no plot.
    [[nodiscard]] bool contains(wxPoint point) const;

    /// The nearest row; 0 without rows.
    [[nodiscard]] int rowAt(int y) const;

    bool operator==(const eLegendBox&) const = default;
};

[[nodiscard]] eLegendBox legendBox(const eGraphTab& tab, const eGraphView& view, int graph);

/// How far below the graph's top its plot begins, so that in a low graph the traces and the scale have a room of their
/// own below the legend's band; 0 in a graph many bands high, whose traces show through the translucent panel.
[[nodiscard]] int tracesInset(const eGraphTab& tab, const eGraphView& view, int graph);
