// The part of the graphs that does not depend on the cursor. The tab must be laid out for the view.
#pragma once

#include "Engine/Graph/GraphContent.h"
#include "UI/Graph/Paint/GraphView.h"

class eGraphTab;
class eSeriesCache;
class wxDC;

/// What the graph draws, and where its plot lies below the graph's top.
[[nodiscard]] eGraphContent contentOf(const eGraphTab& tab, const eGraphView& view, int graph);

/// One graph's grid, traces, scales and excluded ranges.
void drawTrace(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph, eSeriesCache& cache);

/// Between the numbers of a scale and what stands beside them.
inline constexpr int kScaleGap = 4;

/// Where the numbers of the graph's right-hand scale stand; empty without that scale.
[[nodiscard]] wxRect rightScaleExtent(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph);

/// Those numbers again, within `area` only, over what has been laid on them there. They keep their places.
void drawRightScaleNumbers(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph, const wxRect& area);

void paintGraphSeparators(wxDC& dc, const eGraphTab& tab, const eGraphView& view);

/// The whole log, or the base lap and then the compared lap.
[[nodiscard]] std::vector<eLapPass> lapPassesOf(const eGraphView& view);
