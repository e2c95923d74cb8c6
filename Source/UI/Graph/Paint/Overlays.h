// The cursor, the selection and the bookmarks on the plot. `area` is the rectangle that they span from top to bottom.
#pragma once

#include "UI/Graph/Paint/GraphView.h"

#include <optional>

#include <wx/colour.h>
#include <wx/string.h>

class wxDC;

void paintCursorLine(wxDC& dc, const eGraphView& view, const wxRect& area);
void paintSelectionBand(wxDC& dc, const eGraphView& view, const wxRect& area);
/// `area` filled with the background, and the bookmarks' bands over its whole height. The background is not drawn
/// first where the bands cover it: zoomed out, thousands of them cover most of the plot.
void paintBookmarks(wxDC& dc, const eGraphView& view, const wxRect& area, const wxColour& background);

/// Their labels in the rows of `band`, the lowest at its foot, right of the axis area: only the rows that lie whole
/// within `sight`, the part of the canvas in view.
void paintBookmarkLabels(wxDC& dc, const eGraphView& view, const wxRect& band, const wxRect& sight);

/// The topmost of the painted bookmarks at `x`, which counts from the plot's left edge; -1 for none. A narrow one is
/// hit up to five pixels right of its start.
[[nodiscard]] int bookmarkAt(const eGraphView& view, int x);

/// What a bookmark's label writes: its title in bold and the text after it, in one colour, behind the dot that
/// tells in which of two compared laps it lies.
struct eBookmarkLabel {
    wxString title;
    wxString text;
    wxColour colour;
    std::optional<wxColour> lapDot;

    bool operator==(const eBookmarkLabel&) const = default;
};

/// Draws the label with its title at the point, in the graph's scale font, through the toolkit.
void writeBookmarkLabel(wxDC& dc, const eBookmarkLabel& label, wxPoint at);

/// The same pixels, far cheaper: each distinct label is drawn once and kept, and laid over what lies under it.
/// Returns the label's width from the point on.
int layBookmarkLabel(wxDC& dc, const eBookmarkLabel& label, wxPoint at);
