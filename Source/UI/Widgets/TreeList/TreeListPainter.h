// Draws the rows of the tree list control, in unscrolled coordinates.
#pragma once

#include "Engine/Base/Rgb.h"

#include <wx/gdicmn.h>

class wxDC;
class wxTreeListCtrl2;
class wxTreeListHeaderWindow2;
class wxTreeListItem2;
class wxTreeListMainWindow2;

class eTreeListPainter {
public:
    eTreeListPainter(wxDC& dc, const wxTreeListCtrl2& control, bool hasFocus, bool isDragging);

    void paintRow(const wxTreeListItem2& item) const;

    /// The text of the item being dragged, beside the pointer.
    void paintDraggedLabel(const wxPoint& pointer) const;

private:
    using Item = wxTreeListItem2;

    void paintHighlight(const Item& item, const wxRect& area, bool isFullRow) const;
    void paintCell(const Item& item, int column, const wxRect& row) const;
    void paintTreeLines(const Item& item, const wxRect& row) const;
    void paintButton(const Item& item) const;
    struct eLook {
        eRgb background;
        eRgb text;
    };
    [[nodiscard]] eLook selectionLook(bool isCurrentCell) const;
    [[nodiscard]] bool isCurrentCell(const Item& item, int column) const;
    [[nodiscard]] wxColour gridColour() const;

    wxDC& m_dc;
    const wxTreeListCtrl2& m_control;
    const wxTreeListHeaderWindow2& m_header;
    wxTreeListMainWindow2& m_rows;
    bool m_hasFocus;
    bool m_isActive;  ///< the selection shows in its strong colour
};
