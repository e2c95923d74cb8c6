// The tree lists of the project's windows look alike.
#pragma once

#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListLook.h"

#include <span>

struct eListColumn {
    const char* title;
    int designWidth;
    int alignment = wxALIGN_LEFT;
    int leastDesignWidth = 0;  ///< of the stretched column, which gives way to it; 0 keeps it at its width
    /// Where the stretched column has less than its own width, this one gives way to it, down to its widest text or
    /// picture.
    bool givesWayToItsContent = false;
    /// The stretched column is no narrower than its widest text either, so that the scroll bar reaches its end.
    bool fitsItsContent = false;
};

/// With a hidden root, whole-row selection and no dragging. The column `stretched` takes the room that is left, but
/// no less than its own width, or than its least width and its title where it has one; its texts that do not fit
/// end in an ellipsis. Before it is narrower than its own width, the columns that give way to their texts do.
[[nodiscard]] wxTreeListCtrl2* makeList(wxWindow* parent, std::span<const eListColumn> columns, int stretched,
                                        long extraStyle = 0);

/// Lays the columns out again for their present texts, as a change of the list's size does, and measures a column
/// that fits its texts afresh: call it after the texts change.
void fitListColumns(wxTreeListCtrl2& list);

/// Appends an item that knows its position in the owner's rows, with a text for each column.
wxTreeItemId appendListRow(wxTreeListCtrl2& list, const wxTreeItemId& parent, int position,
                           std::initializer_list<wxString> texts);

/// -1 for no item.
[[nodiscard]] int listRowOf(const wxTreeListCtrl2& list, const wxTreeItemId& item);

/// Empties the list, has `fill` append to its root, and scrolls back to where it was.
void refillList(wxTreeListCtrl2& list, const std::function<void(const wxTreeItemId& root)>& fill);
