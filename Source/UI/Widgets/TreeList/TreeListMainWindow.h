// The scrolled area of the tree list control: where each row lies, and what lies under a point.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Widgets/TreeList/TreeListItem.h"

#include <span>

#include <wx/scrolwin.h>
#include <wx/weakref.h>

class eTreeListKeys;
class eTreeListMouse;
class wxEditTextCtrl2;
class wxTreeListCtrl2;

struct eTreeHit {
    wxTreeListItem2* item = nullptr;
    int flags = 0;  ///< wxTREE_HITTEST_ bits
    int column = -1;
};

struct eTreeListMetrics {
    static constexpr int kMargin = 2;
    static constexpr int kLineOverhang = 5;  ///< how far a tree line runs on after the expand button

    int lineHeight = 10;
    int indent = 0;
    bool hasButtons = false;
    wxSize button;
    wxSize image;

    [[nodiscard]] int buttonRightHalf() const { return button.x - button.x / 2; }
};

/// Where a cell's content lies, unscrolled.
struct eTreeCell {
    int image = wxTreeListItem2::kNoImage;
    int imageX = 0;
    wxString text;
    int textX = 0;
    wxSize textSize;
};

/// Keeps the rows on show in a flat list and measures a text only when it is needed, so that painting, scrolling
/// and hit testing cost the same for any number of rows.
class wxTreeListMainWindow2 : public wxScrolledCanvas {
public:
    using Item = wxTreeListItem2;

    wxTreeListMainWindow2(wxTreeListCtrl2& control, const wxSize& size, long style);
    ~wxTreeListMainWindow2() override;

    /// The rows are placed again at idle time, or as soon as their geometry is asked for.
    void markDirty();
    void refreshRow(const Item* item);

    [[nodiscard]] const eTreeListMetrics& metrics();

    /// The rows that touch the unscrolled range from `top` to `bottom`.
    [[nodiscard]] std::span<Item* const> rowsBetween(int top, int bottom);

    [[nodiscard]] int rowHeight(const Item& item) const;
    [[nodiscard]] wxFont fontOf(const Item& item) const;
    [[nodiscard]] eTreeCell cell(const Item& item, int column);
    [[nodiscard]] wxRect buttonRect(const Item& item) const;

    [[nodiscard]] eTreeHit hitTest(const wxPoint& client);
    [[nodiscard]] wxRect boundingRect(const Item& item);
    [[nodiscard]] bool isInView(const Item& item, bool fullRow);
    void scrollTo(const Item& item);

    /// The width of the column's widest cell on show, but at most the window's.
    [[nodiscard]] int fitColumnWidth(int column);

    /// The width that shows the item's text in `column` whole, for a column other than the main one.
    [[nodiscard]] int cellWidth(const wxTreeItemId& item, int column) const;

    void editLabel(Item& item, int column);
    void cancelEdit();

    void ScrollWindow(int dx, int dy, const wxRect* rectangle = nullptr) override;

private:
    void updateMetrics();
    void placeRows();
    void updateScrollbars();
    void fitScrollbarsToSize();
    void onIdle();
    void onPaint();
    [[nodiscard]] wxSize textExtent(const Item& item, const wxString& text) const;
    [[nodiscard]] int labelWidth(const eTreeCell& mainCell) const;
    [[nodiscard]] int partAt(const Item& item, const wxPoint& point, int column);
    [[nodiscard]] wxRect editorRect(const Item& item, int column);

    wxTreeListCtrl2& m_control;
    std::unique_ptr<eTreeListKeys> m_keys;
    std::unique_ptr<eTreeListMouse> m_mouse;
    wxWeakRef<wxEditTextCtrl2> m_editor;

    eTreeListMetrics m_metrics;
    std::vector<Item*> m_rows;  ///< top to bottom; valid only while `m_rowsPlaced`
    int m_rowsHeight = 0;
    bool m_rowsPlaced = false;
    bool m_dirty = true;                              ///< the scroll bars and the picture are out of date
    std::pair<bool, bool> m_barsAllowed{true, true};  ///< horizontal, vertical
};
