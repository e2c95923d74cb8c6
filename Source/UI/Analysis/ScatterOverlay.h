// The part of a scatter plot that follows the cursor, drawn over its image.
#pragma once

#include "Engine/Analysis/ScatterCursor.h"
#include "UI/Analysis/ScatterLayout.h"

class wxDC;

/// The trace, and for each lap a cross, its guide lines and its mark on the colour bar.
void drawCursorAndTrace(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot,
                        const eScatterSettings& settings, const eScatterCursor& cursor);

/// In its corner of the plot, and within three fifths of its width and half its height. Returns its box, which is empty
/// when it is off, none of the channels has samples or the plot has no room for one row of values.
wxRect drawScatterLegend(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot,
                         const eScatterSettings& settings, const eScatterCursor& cursor);
