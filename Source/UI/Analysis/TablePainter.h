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
    eLabel x;  ///< below the table
    eLabel y;  ///< on its left
    eLabel z;  ///< above it

    /// Of the table between the strips.
    [[nodiscard]] eTableLayout layoutIn(wxSize size) const;
};

struct eTableMarkers {
    std::optional<eTableFractions> cursor;
    std::optional<eTableFractions> compared;
    std::deque<eTableFractions> trace;  ///< the cursor's last places during playback, oldest first

    /// Takes the cursor into the trace while `playing`, and drops the trace otherwise.
    void advanceTrace(bool playing);

    bool operator==(const eTableMarkers&) const = default;
};

/// Covers every pixel.
void paintTable(wxDC& dc, wxSize size, const eTablePicture& picture, const eTableSelection& selection);

void drawCursorMarker(wxDC& dc, const eTableLayout& layout, const eTableMarkers& markers);
