// Draws the rows of a smart grid: name, value and side text.
#pragma once

#include <wx/gdicmn.h>

class eSmartRows;
class wxDC;
class wxSGEditor;

struct eSmartGridLook {
    enum class eFocus { Outside, Filter, Rows };

    wxSize size;
    int rowHeight = 20;
    eFocus focus = eFocus::Outside;
    const wxSGEditor* editor = nullptr;  ///< open on the current row

    /// The value cell of the row that is `line` lines below the top.
    [[nodiscard]] wxRect valueCell(int line) const;
};

/// Uses the font of `dc`.
void paintSmartRows(wxDC& dc, const eSmartRows& rows, const eSmartGridLook& look);
