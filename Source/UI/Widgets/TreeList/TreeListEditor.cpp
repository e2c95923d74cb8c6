#include "UI/Widgets/TreeList/TreeListEditor.h"

#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/app.h>

namespace {

long textStyleFor(int alignment)
{
    return alignment == wxALIGN_RIGHT ? wxTE_RIGHT : alignment == wxALIGN_CENTER ? wxTE_CENTER : wxTE_LEFT;
}

}  // namespace

wxEditTextCtrl2::wxEditTextCtrl2(wxTreeListCtrl2& control, wxTreeListItem2& item, int column, const wxRect& area)
    : m_control(control), m_item(&item), m_column(column), m_startValue(control.GetItemText(&item, column))
{
    Create(control.GetMainWindow(), wxID_ANY, m_startValue, area.GetPosition(), wxDefaultSize,
           textStyleFor(control.GetColumnAlignment(column)) | wxBORDER_SIMPLE | wxTE_PROCESS_ENTER);
    const int height = std::max(area.height, GetBestSize().y);
    SetSize(area.x, std::max(area.y - (height - area.height) / 2, 0), area.width, height);
    widenForText();
    SetFocus();

    // The hook comes first, before a dialog around the control can take Escape for itself.
    Bind(wxEVT_CHAR_HOOK, &wxEditTextCtrl2::onChar, this);
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        widenForText();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        FinishEdit(false);
        event.Skip();
    });
}

void wxEditTextCtrl2::onChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE)
        FinishEdit(key == WXK_ESCAPE);
    else
        event.Skip();
}

void wxEditTextCtrl2::widenForText()
{
    const int wanted = GetSizeFromText(GetValue() + "M").x;
    const int available = GetParent()->GetSize().x - GetPosition().x;
    SetSize(std::max(std::min(wanted, available), GetSize().x), wxDefaultCoord);
}

void wxEditTextCtrl2::FinishEdit(bool cancelled)
{
    if (std::exchange(m_finished, true))
        return;
    if (HasFocus())
        m_control.SetFocus();
    Hide();

    const wxString text = cancelled ? m_startValue : GetValue();
    wxTreeEvent event = m_control.makeEvent(wxEVT_TREE_END_LABEL_EDIT, m_item);
    event.SetInt(m_column);
    event.SetLabel(text);
    event.SetEditCanceled(text == m_startValue);
    m_control.ProcessWindowEvent(event);
    if (text != m_startValue && event.IsAllowed())
        m_control.SetItemText(m_item.get(), m_column, event.GetLabel());

    wxTheApp->ScheduleForDestruction(this);
}
