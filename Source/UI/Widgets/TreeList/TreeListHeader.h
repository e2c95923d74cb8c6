// The tree list control's row of column titles. It owns the column list, resizes columns, and reports clicks as
// list events.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Widgets/TreeList/TreeListColumn.h"

#include <vector>

#include <wx/window.h>

class wxTreeListCtrl2;
class wxTreeListMainWindow2;

class wxTreeListHeaderWindow2 : public wxWindow {
public:
    wxTreeListHeaderWindow2(wxTreeListCtrl2& control, wxTreeListMainWindow2& rows);

    [[nodiscard]] int columnCount() const { return static_cast<int>(m_columns.size()); }

    /// A default column for an index out of range.
    [[nodiscard]] const wxTreeListColumnInfo2& column(int index) const;
    void setColumn(int index, const wxTreeListColumnInfo2& info);
    void insertColumn(int before, const wxTreeListColumnInfo2& info);
    void removeColumn(int index);

    // Unscrolled geometry, in which a hidden column has no width.
    [[nodiscard]] int columnLeft(int index) const;
    [[nodiscard]] int totalWidth() const { return columnLeft(columnCount()); }
    [[nodiscard]] int columnAt(int x) const;  ///< -1 beyond the last

    [[nodiscard]] bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    [[nodiscard]] bool contains(int index) const { return index >= 0 && index < columnCount(); }
    [[nodiscard]] int borderAt(int x) const;
    void columnsChanged();
    void setWidth(int index, int width);
    void onPaint();
    void onMouse(wxMouseEvent& event);
    void resize(const wxMouseEvent& event, int x);
    void send(wxEventType type, int index, const wxMouseEvent& mouse);

    wxTreeListCtrl2& m_control;
    wxTreeListMainWindow2& m_rows;
    std::vector<wxTreeListColumnInfo2> m_columns;
    int m_hotColumn = -1;
    int m_resizeColumn = -1;  ///< the one whose right border is being dragged
    bool m_showsResizeCursor = false;
};
