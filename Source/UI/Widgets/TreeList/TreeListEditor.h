// The text field in which a cell of the tree list control is edited.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Widgets/TreeList/TreeListItem.h"

#include <wx/textctrl.h>

class wxTreeListCtrl2;

/// Takes the focus when it is made, and destroys itself when the edit ends.
class wxEditTextCtrl2 : public wxTextCtrl {
public:
    wxEditTextCtrl2(wxTreeListCtrl2& control, wxTreeListItem2& item, int column, const wxRect& area);

    /// Sends the end event and applies the text, unless the edit is cancelled or a handler vetoes it.
    void FinishEdit(bool cancelled);

    /// Ends the edit without a word, because the control is going away.
    void abandon() { m_finished = true; }

private:
    void onChar(wxKeyEvent& event);
    void widenForText();

    wxTreeListCtrl2& m_control;
    eTreeItemRef m_item;
    int m_column;
    wxString m_startValue;
    bool m_finished = false;
};
