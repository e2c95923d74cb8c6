// The part of a scatter plot that follows the cursor, drawn over its image.
#pragma once

#include "Engine/Analysis/ScatterCursor.h"
#include "UI/Analysis/ScatterLayout.h"

class wxDC;

/// The trace, and for each lap a cross, its guide lines and its mark on the colour bar.
void drawCursorAndTrace(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot,
                        const eScatterSettings& settings, const eScatterCursor& cursor);

/// Returns its box, which is empty when it is off or none of the channels has samples.
wxRect drawScatterLegend(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot,
                         const eScatterSettings& settings, const eScatterCursor& cursor);
