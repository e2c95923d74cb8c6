// The cursor, the selection and the bookmarks on the plot. `area` is the rectangle that they span from top to bottom.
#pragma once

#include "UI/Graph/Paint/GraphView.h"

class eGraphTab;
class wxDC;

void paintCursorLine(wxDC& dc, const eGraphView& view, const wxRect& area);
void paintSelectionBand(wxDC& dc, const eGraphView& view, const wxRect& area);
/// The labels stand at the foot of `area`; rows of labels stacked above the lowest keep below `rowsTop`.
void paintBookmarks(wxDC& dc, const eGraphView& view, const wxRect& area, int rowsTop);

/// How high label rows may stack: inside the lowest graph, below its legend's panels.
[[nodiscard]] int bookmarkRowsTop(const eGraphTab& tab, const eGraphView& view);

/// The topmost of the painted bookmarks at `x`, which counts from the plot's left edge; -1 for none. A narrow one is
/// hit up to five pixels right of its start.
[[nodiscard]] int bookmarkAt(const eGraphView& view, int x);
