// The dialog that asks which pane to open: a kind or a favourite, found by typing words of its caption.
#pragma once

#include "UI/Panes/PaneSettings.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

class eMainTreeView;
class wxTextCtrl;

class eChoosePaneType : public wxDialog {
public:
    eChoosePaneType(wxWindow* parent, const wxSize& size);

    /// Once the dialog has ended with OK.
    [[nodiscard]] const ePaneSpec& chosen() const { return m_chosen; }

private:
    void fillTree();
    const wxTreeItemId& showRecord(int index);

    /// wxNOT_FOUND for the root and for no item.
    [[nodiscard]] int recordOf(const wxTreeItemId& item) const;
    void select(const wxTreeItemId& item);
    void choose(const wxTreeItemId& item);
    void deleteFavourite(int index);

    void onSearchKey(wxKeyEvent& event);
    void onItemRightClick(wxTreeEvent& event);

    wxTextCtrl* m_search;
    eMainTreeView* m_tree = nullptr;
    std::vector<wxTreeItemId> m_items;  ///< one for each record of the tree; not valid for one that is filtered out
    ePaneSpec m_chosen;
};

/// An empty type when the user cancels.
[[nodiscard]] ePaneSpec choosePaneType(wxWindow* parent);
