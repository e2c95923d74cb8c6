// The part of the graphs that does not depend on the cursor. The tab must be laid out for the view.
#pragma once

#include "UI/Graph/Paint/GraphView.h"

class eGraphTab;
class eSeriesCache;
class wxDC;

/// One graph's grid, traces, scales and excluded ranges.
void drawTrace(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph, eSeriesCache& cache);

/// Where the numbers of the graph's right-hand scale stand; empty without that scale.
[[nodiscard]] wxRect rightScaleExtent(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph);

void paintGraphSeparators(wxDC& dc, const eGraphTab& tab, const eGraphView& view);

/// The whole log, or the base lap and then the compared lap.
[[nodiscard]] std::vector<eLapPass> lapPassesOf(const eGraphView& view);
