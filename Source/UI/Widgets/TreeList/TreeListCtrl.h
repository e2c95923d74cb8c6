// A tree of items in one column with further text columns beside it, under a row of titles. Its operations and
// events are those of the toolkit's tree control; an event's integer is the current column.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Widgets/TreeList/TreeListColumn.h"
#include "UI/Widgets/TreeList/TreeListItem.h"

#include <functional>

#include <wx/control.h>
#include <wx/withimages.h>

class wxTreeListHeaderWindow2;
class wxTreeListMainWindow2;

// Styles beyond the toolkit's.
inline constexpr long wxTR_COLUMN_SEPARATORS = 0x1000;
inline constexpr long wxTR_VIRTUAL_TEXT = 0x4000;  ///< cell texts come from `GetVirtualItemText`
inline constexpr long wxTR_FOOTER_ROW = 0x8000;

inline constexpr int wxTREE_HITTEST_ONOTHERCOLUMN = 0x2000;

/// The mode of `FindItem`: at most one of the first three, and any of the others.
enum eTreeFindMode {
    eFIND_IN_EXPANDED = 0x1,
    eFIND_IN_VISIBLE = 0x2,
    eFIND_IN_SIBLINGS = 0x4,
    eFIND_PREFIX = 0x10,
    eFIND_IGNORE_CASE = 0x20,
};

/// Holds the items and the selection; its child windows show them. An operation given an invalid item or column
/// does nothing and answers a default.
class wxTreeListCtrl2 : public wxControl {
public:
    wxTreeListCtrl2() = default;
    wxTreeListCtrl2(wxWindow* parent, wxWindowID id, long style)
    {
        Create(parent, id, wxDefaultPosition, wxDefaultSize, style);
    }
    ~wxTreeListCtrl2() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = "treelistctrl");

    [[nodiscard]] wxTreeListHeaderWindow2* GetHeaderWindow() const { return m_header; }
    [[nodiscard]] wxTreeListMainWindow2* GetMainWindow() const { return m_mainWindow; }

    // Columns. Inserting or removing one does not move the items' texts.
    void AddColumn(const wxString& text, int width = wxTreeListColumnInfo2::kDefaultWidth, int alignment = wxALIGN_LEFT,
                   int image = -1, bool shown = true, bool editable = false);
    void AddColumnInfo(const wxTreeListColumnInfo2& info);
    void InsertColumn(int before, const wxTreeListColumnInfo2& info);
    void RemoveColumn(int column);
    [[nodiscard]] int GetColumnCount() const;
    [[nodiscard]] const wxTreeListColumnInfo2& GetColumn(int column) const;
    void SetColumn(int column, const wxTreeListColumnInfo2& info);
    [[nodiscard]] int GetMainColumn() const { return m_mainColumn; }
    void SetMainColumn(int column);
    [[nodiscard]] int GetColumnWidth(int column) const { return hasColumn(column) ? GetColumn(column).width : -1; }
    [[nodiscard]] wxString GetColumnText(int column) const { return GetColumn(column).text; }
    [[nodiscard]] int GetColumnAlignment(int column) const { return GetColumn(column).alignment; }
    [[nodiscard]] int GetColumnImage(int column) const { return GetColumn(column).image; }
    [[nodiscard]] bool IsColumnEditable(int column) const { return GetColumn(column).editable; }
    [[nodiscard]] bool IsColumnShown(int column) const { return GetColumn(column).shown; }
    void SetColumnWidth(int column, int width) { changeColumn(column, &Column::width, width); }
    void SetColumnText(int column, const wxString& text) { changeColumn(column, &Column::text, text); }
    void SetColumnAlignment(int column, int alignment) { changeColumn(column, &Column::alignment, alignment); }
    void SetColumnImage(int column, int image) { changeColumn(column, &Column::image, image); }
    void SetColumnEditable(int column, bool editable) { changeColumn(column, &Column::editable, editable); }
    void SetColumnShown(int column, bool shown)
    {
        changeColumn(column, &Column::shown, shown || column == m_mainColumn);
    }
    void AddFooterColumnInfo(const wxTreeListColumnInfo2& info);
    void SetFooterColumnText(int column, const wxString& text);

    // Items. They own their data. The root needs a column first.
    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selectedImage = -1, wxTreeItemData* data = nullptr);
    wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& text, int image = -1, int selectedImage = -1,
                            wxTreeItemData* data = nullptr);
    wxTreeItemId PrependItem(const wxTreeItemId& parent, const wxString& text, int image = -1, int selectedImage = -1,
                             wxTreeItemData* data = nullptr);
    wxTreeItemId InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous, const wxString& text,
                            int image = -1, int selectedImage = -1, wxTreeItemData* data = nullptr);
    wxTreeItemId InsertItem(const wxTreeItemId& parent, std::size_t index, const wxString& text, int image = -1,
                            int selectedImage = -1, wxTreeItemData* data = nullptr);
    void Delete(const wxTreeItemId& item);
    void DeleteChildren(const wxTreeItemId& item);
    void DeleteRoot();
    void Expand(const wxTreeItemId& item) { setExpanded(item, true); }
    void Collapse(const wxTreeItemId& item) { setExpanded(item, false); }
    void Toggle(const wxTreeItemId& item) { setExpanded(item, !IsExpanded(item)); }
    void ExpandAll(const wxTreeItemId& item);
    void CollapseAndReset(const wxTreeItemId& item);
    void EnsureVisible(const wxTreeItemId& item);
    void ScrollTo(const wxTreeItemId& item);
    void SortChildren(const wxTreeItemId& item);
    void EditLabel(const wxTreeItemId& item, int column);

    // An item's attributes.
    [[nodiscard]] wxString GetItemText(const wxTreeItemId& item, int column) const;
    [[nodiscard]] wxString GetItemText(const wxTreeItemId& item) const { return GetItemText(item, m_mainColumn); }
    void SetItemText(const wxTreeItemId& item, int column, const wxString& text);
    [[nodiscard]] int GetItemImage(const wxTreeItemId& item, int column,
                                   wxTreeItemIcon kind = wxTreeItemIcon_Normal) const;
    void SetItemImage(const wxTreeItemId& item, int column, int image, wxTreeItemIcon kind = wxTreeItemIcon_Normal);
    [[nodiscard]] wxTreeItemData* GetItemData(const wxTreeItemId& item) const { return read(item).data.get(); }
    /// The data that the item had passes back to the caller.
    void SetItemData(const wxTreeItemId& item, wxTreeItemData* data);
    [[nodiscard]] bool IsBold(const wxTreeItemId& item) const { return read(item).isBold; }
    [[nodiscard]] bool GetItemBold(const wxTreeItemId& item) const { return IsBold(item); }
    void SetItemBold(const wxTreeItemId& item, bool bold = true);
    [[nodiscard]] wxColour GetItemTextColour(const wxTreeItemId& item) const
    {
        return read(item).attributes.GetTextColour();
    }
    void SetItemTextColour(const wxTreeItemId& item, const wxColour& colour);
    [[nodiscard]] wxColour GetItemBackgroundColour(const wxTreeItemId& item) const
    {
        return read(item).attributes.GetBackgroundColour();
    }
    void SetItemBackgroundColour(const wxTreeItemId& item, const wxColour& colour);
    [[nodiscard]] wxFont GetItemFont(const wxTreeItemId& item) const { return read(item).attributes.GetFont(); }
    void SetItemFont(const wxTreeItemId& item, const wxFont& font);
    [[nodiscard]] bool HasChildren(const wxTreeItemId& item) const { return read(item).isExpandable(); }
    void SetItemHasChildren(const wxTreeItemId& item, bool has = true);
    [[nodiscard]] bool IsExpanded(const wxTreeItemId& item) const { return read(item).isExpanded; }
    [[nodiscard]] bool IsSelected(const wxTreeItemId& item) const { return read(item).isSelected; }
    [[nodiscard]] bool IsVisible(const wxTreeItemId& item, bool fullRow = false) const;

    // Walking the tree. Each answers the invalid identifier when it finds nothing.
    [[nodiscard]] std::size_t GetCount() const { return GetChildrenCount(GetRootItem(), true); }
    [[nodiscard]] std::size_t GetChildrenCount(const wxTreeItemId& item, bool recursively = true) const;
    [[nodiscard]] wxTreeItemId GetRootItem() const { return m_root.get(); }
    [[nodiscard]] wxTreeItemId GetItemParent(const wxTreeItemId& item) const { return read(item).parent(); }
    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetPrevChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetLastChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    [[nodiscard]] wxTreeItemId GetNextSibling(const wxTreeItemId& item) const { return read(item).nextSibling(); }
    [[nodiscard]] wxTreeItemId GetPrevSibling(const wxTreeItemId& item) const { return read(item).previousSibling(); }
    [[nodiscard]] wxTreeItemId GetNext(const wxTreeItemId& item) const { return read(item).next(true); }
    [[nodiscard]] wxTreeItemId GetPrev(const wxTreeItemId& item) const { return read(item).previous(true); }
    [[nodiscard]] wxTreeItemId GetNextExpanded(const wxTreeItemId& item) const { return read(item).next(false); }
    [[nodiscard]] wxTreeItemId GetPrevExpanded(const wxTreeItemId& item) const { return read(item).previous(false); }
    [[nodiscard]] wxTreeItemId GetNextVisible(const wxTreeItemId& item, bool fullRow = false) const;
    [[nodiscard]] wxTreeItemId GetPrevVisible(const wxTreeItemId& item, bool fullRow = false) const;
    [[nodiscard]] wxTreeItemId GetFirstExpandedItem() const { return GetNextExpanded(GetRootItem()); }
    [[nodiscard]] wxTreeItemId GetFirstVisibleItem(bool fullRow = false) const
    {
        return GetNextVisible(GetRootItem(), fullRow);
    }
    /// The next item after `item`, wrapping round, whose main column matches; `mode` holds eTreeFindMode bits.
    [[nodiscard]] wxTreeItemId FindItem(const wxTreeItemId& item, const wxString& text, int mode = 0) const;

    /// With a `last` item, selects exactly the rows between the two; otherwise toggles `item`, after clearing the
    /// selection when asked to. False when a handler vetoed it.
    bool SelectItem(const wxTreeItemId& item, const wxTreeItemId& last = {}, bool unselectOthers = true);
    void SelectAll();
    void Unselect();
    void UnselectAll();
    /// The item that was last selected on its own.
    [[nodiscard]] wxTreeItemId GetSelection() const { return m_selectItem.get(); }
    std::size_t GetSelections(wxArrayTreeItemIds& items) const;
    [[nodiscard]] wxTreeItemId GetCurrentItem() const { return m_curItem.get(); }
    [[nodiscard]] int GetCurrentColumn() const { return m_curColumn; }
    void SetCurrentColumn(int column) { m_curColumn = column; }
    [[nodiscard]] wxTreeItemId GetDragItem() const { return m_dragItem.get(); }
    void SetDragItem(const wxTreeItemId& item);

    /// `point` is in the control's coordinates.
    wxTreeItemId HitTest(const wxPoint& point, int& flags, int& column) const;
    /// In the main window's coordinates.
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rectangle, bool textOnly = false) const;
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rectangle, int column, bool textOnly) const;

    // Appearance. "Assign" takes ownership of the list, "Set" does not.
    void SetImageList(wxImageList* list);
    void AssignImageList(wxImageList* list);
    [[nodiscard]] wxImageList* GetImageList() const { return m_images.GetImageList(); }
    void SetButtonsImageList(wxImageList* list);
    void AssignButtonsImageList(wxImageList* list);
    [[nodiscard]] wxImageList* GetButtonsImageList() const { return m_buttonImages.GetImageList(); }
    void SetStateImageList(wxImageList* list) { m_stateImages.SetImageList(list); }
    void AssignStateImageList(wxImageList* list) { m_stateImages.AssignImageList(list); }
    [[nodiscard]] wxImageList* GetStateImageList() const { return m_stateImages.GetImageList(); }
    void SetIndent(int indent);
    [[nodiscard]] int GetIndent() const { return m_indent; }
    void SetLineSpacing(int spacing);
    [[nodiscard]] int GetLineSpacing() const { return m_lineSpacing; }
    void SetDarkMode(bool dark) { m_darkMode = dark; }
    void SetDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    /// Marks no single cell of a selected row, and lets a top-level row's text run across all columns.
    void SetFullRowHighlight(bool on) { m_fullRowHighlight = on; }

    void SetWindowStyleFlag(long style) override;
    [[nodiscard]] long GetWindowStyleFlag() const override;
    bool SetFont(const wxFont& font) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    void Refresh(bool erase = true, const wxRect* rectangle = nullptr) override;
    void SetFocus() override;
    [[nodiscard]] bool AcceptsFocus() const override { return false; }  // the main window takes it

    [[nodiscard]] virtual wxString GetVirtualItemText(wxTreeItemData* data, int column) const;

    /// The order of `SortChildren`: negative, 0 or positive.
    [[nodiscard]] virtual int CompareItems(const wxTreeItemId& a, const wxTreeItemId& b);

protected:
    [[nodiscard]] wxSize DoGetBestSize() const override;
    [[nodiscard]] wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }

private:
    friend class eTreeListMouse;
    friend class eTreeListKeys;
    friend class eTreeListPainter;
    friend class wxEditTextCtrl2;
    friend class wxTreeListMainWindow2;

    using Column = wxTreeListColumnInfo2;
    using Item = wxTreeListItem2;

    static constexpr int kMinimumIndent = 16;

    /// The item, or a blank one for the invalid identifier.
    [[nodiscard]] static const Item& read(const wxTreeItemId& id);

    template <typename Value>
    void changeColumn(int column, Value Column::*field, const Value& value)
    {
        Column info = GetColumn(column);
        info.*field = value;
        SetColumn(column, info);
    }

    [[nodiscard]] bool hasColumn(int column) const { return column >= 0 && column < GetColumnCount(); }
    [[nodiscard]] bool isHiddenRoot(const Item* item) const { return item == m_root.get() && HasFlag(wxTR_HIDE_ROOT); }
    [[nodiscard]] Item* firstRow() const;
    [[nodiscard]] std::shared_ptr<Item> makeItem(const wxString& text, int image, int selectedImage,
                                                 wxTreeItemData* data);
    void deleteItem(Item& item);
    void setExpanded(const wxTreeItemId& item, bool expanded);
    void changeItem(const wxTreeItemId& item, const std::function<void(Item&)>& change);
    void setSelected(Item& item, bool selected);
    void selectRange(Item& first, Item& last);
    void setCurrent(Item* item);
    /// Sends the activation, and toggles the item when nobody takes it.
    void activate(Item& item);
    void updateHeaderHeight();
    void layoutChildren();

    [[nodiscard]] wxTreeEvent makeEvent(wxEventType type, Item* item);
    /// True when a handler took the event.
    bool send(wxEventType type, Item* item);
    [[nodiscard]] bool isVetoed(wxTreeEvent& event) { return ProcessWindowEvent(event) && !event.IsAllowed(); }

    wxTreeListMainWindow2* m_mainWindow = nullptr;
    wxTreeListHeaderWindow2* m_header = nullptr;
    wxTreeListHeaderWindow2* m_footer = nullptr;
    int m_headerHeight = 0;

    std::shared_ptr<Item> m_root;
    eTreeItemRef m_curItem;  ///< the keyboard focus
    eTreeItemRef m_selectItem;
    eTreeItemRef m_shiftItem;  ///< the anchor of a range selection
    eTreeItemRef m_dragItem;
    int m_mainColumn = 0;
    int m_curColumn = -1;

    wxWithImages m_images;
    wxWithImages m_buttonImages;
    wxWithImages m_stateImages;
    int m_indent = kMinimumIndent;
    int m_lineSpacing = 4;
    bool m_darkMode = true;
    bool m_dragEnabled = true;
    bool m_fullRowHighlight = false;
};
