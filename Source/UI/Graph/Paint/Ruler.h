// The time or distance ruler below the graphs.
#pragma once

#include "UI/Graph/Paint/GraphView.h"

class wxDC;

[[nodiscard]] int rulerHeight();

/// With its grid lines, which run up through the plot.
void drawRuler(wxDC& dc, const eGraphView& view);

/// The compared lap's time, directly above the other.
void drawComparedRuler(wxDC& dc, const eGraphView& view);
