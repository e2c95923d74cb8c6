// Draws a chart on any device, in the current colour scheme.
#pragma once

#include "UI/Charts/Chart.h"
#include "UI/Theme/Colours.h"

class wxDC;

inline constexpr eSchemeColour kChartBackground{{25, 25, 25}, {255, 254, 244}};

/// Covers the whole size. Without plots, or without room for them, there is only the background.
void paintChart(wxDC& dc, wxSize size, const eChart& chart);
