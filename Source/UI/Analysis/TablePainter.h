// Draws the table builder's grid, the names of its channels and the cursor's place in it.
#pragma once

#include "Engine/Analysis/TableModel.h"
#include "UI/Analysis/TableLayout.h"

#include <deque>

#include <wx/colour.h>

class wxDC;

/// The strip that names one of the three channels.
struct eLabel {
    wxString text;
    wxColour colour;
    std::vector<wxString> rangeTexts;  ///< the ends of the channel's display range, to which its font is fitted

    [[nodiscard]] static eLabel of(const eChannelRef& channel);
};

struct eTablePicture {
    eTableGrid grid;
    eLabel x;         ///< below the table
    eLabel y;         ///< on its left
    eLabel z;         ///< above it
    eTableRoom room;  ///< what `leastRoom` measured; none at first

    /// Of the table between the strips, scrolled by `scroll` pixels where it does not fit.
    [[nodiscard]] eTableLayout layoutIn(wxSize size, wxPoint scroll = {}) const;
    /// The strips above and below the table, the column labels and one row: lower than this, the names of the
    /// channels would lie over each other.
    [[nodiscard]] int leastHeight() const;
};

/// The smallest size of the texts in cells and labels, in points. Below it a table scrolls rather than shrinks them.
inline constexpr int kLegibleTableFontSize = 8;

/// What the labels and the values of the picture need at the legible size.
[[nodiscard]] eTableRoom leastRoom(wxDC& dc, const eTablePicture& picture);

struct eTableMarkers {
    std::optional<eTableFractions> cursor;
    std::optional<eTableFractions> compared;
    std::deque<eTableFractions> trace;  ///< the cursor's last places during playback, oldest first

    /// Takes the cursor into the trace while `playing`, and drops the trace otherwise.
    void advanceTrace(bool playing);

    bool operator==(const eTableMarkers&) const = default;
};

/// Covers every pixel. Returns where the values and labels were written.
std::vector<wxRect> paintTable(wxDC& dc, wxSize size, const eTablePicture& picture, const eTableSelection& selection,
                               wxPoint scroll = {});

/// The cross-hairs and the trace leave the texts at `clear` uncovered.
void drawCursorMarker(wxDC& dc, const eTableLayout& layout, const eTableMarkers& markers,
                      const std::vector<wxRect>& clear = {});
