// The part of a scatter plot that stays while the cursor moves: grid, labels, colour bar, points and titles.
#pragma once

#include "UI/Analysis/ScatterLayout.h"

class wxDC;

void drawPlotImage(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot, const eScatterSettings& settings);
