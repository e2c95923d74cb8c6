// The keyboard of the tree list control: moving, expanding, activating and searching by typing.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

class wxTreeListCtrl2;
class wxTreeListItem2;
class wxTreeListMainWindow2;

class eTreeListKeys {
public:
    eTreeListKeys(wxTreeListCtrl2& control, wxTreeListMainWindow2& rows);

private:
    using Item = wxTreeListItem2;

    void onChar(wxKeyEvent& event);

    /// Carries the key out, and answers the item to move to, if any.
    Item* act(wxKeyEvent& event, Item& current);
    Item* left(Item& current);
    Item* right(Item& current);
    [[nodiscard]] Item* parentRow(const Item& item) const;
    [[nodiscard]] Item* rowAbove(const Item& item) const;
    [[nodiscard]] Item* pageFrom(Item& current, bool down) const;
    Item* search(Item& current, wxUniChar typed);
    void moveTo(Item& item, const wxKeyEvent& event);

    wxTreeListCtrl2& m_control;
    wxTreeListMainWindow2& m_rows;
    wxString m_findString;
    wxTimer m_findTimer;  ///< runs while the next character adds to `m_findString`
};
