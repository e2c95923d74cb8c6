#include "UI/Track/LapModelDialog.h"

#include "Engine/Base/Broadcast.h"
#include "UI/Help/Help.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/DialogButtons.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

const wxSize kDialogSize(1150, 700);
const wxSize kSmallestView(400, 300);
constexpr int kSmallestListHeight = 100;

}  // namespace

eLapModelDialog::eLapModelDialog(wxWindow* parent, const wxString& title, const wxString& helpPage)
    : wxDialog(wxGetTopLevelParent(parent), wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_columns(new wxBoxSizer(wxHORIZONTAL)), m_controls(new wxBoxSizer(wxVERTICAL))
{
    m_columns->Add(m_controls, wxSizerFlags().Expand().Border(wxRIGHT));
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Add(m_columns, wxSizerFlags(1).Expand().Border());
    Bind(
        wxEVT_BUTTON, [this, helpPage](wxCommandEvent&) { showHelpTopic(this, helpPage); }, wxID_HELP);
}

wxListView* eLapModelDialog::addList(std::initializer_list<eColumn> columns, int proportion)
{
    auto* list = new wxListView(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    for (const eColumn& column : columns) {
        list->AppendColumn(column.title, column.isNumber ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                           scaledX(column.designWidth));
        width += scaledX(column.designWidth);
    }
    list->SetMinSize({width, scaledY(kSmallestListHeight)});
    m_controls->Add(list, wxSizerFlags(proportion).Expand().Border(wxTOP, m_controls->IsEmpty() ? 0 : scaledY(6)));
    return list;
}

void eLapModelDialog::addControl(wxWindow* control, std::function<bool()> isUsable)
{
    m_controls->Add(control, wxSizerFlags().Expand().Border(wxTOP));
    wantUpdateUIEvents(*control);
    control->Bind(wxEVT_UPDATE_UI,
                  [isUsable = std::move(isUsable)](wxUpdateUIEvent& event) { event.Enable(isUsable()); });
}

void eLapModelDialog::addButton(int id, const wxString& label, std::function<void()> action,
                                std::function<bool()> isUsable)
{
    auto* button = new wxButton(this, id, label);
    button->Bind(wxEVT_BUTTON, [action = std::move(action)](wxCommandEvent&) { action(); });
    addControl(button, std::move(isUsable));
}

void eLapModelDialog::setView(eContainerPane* view)
{
    view->SetMinSize(scaledSize(kSmallestView));
    m_columns->Add(view, wxSizerFlags(1).Expand());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_HELP));
    buttons->Add(createOkCancelButtons(this), wxSizerFlags(1));
    GetSizer()->Add(buttons, wxSizerFlags().Expand().Border());

    applyDialogTheme(this, true);
    view->applyColourScheme();
    setScaledDialogSize(this, kDialogSize);
    view->focusChild()->SetFocus();
}

void eLapModelDialog::setRows(wxListView& list, const eTextRows& rows)
{
    const int count = static_cast<int>(rows.size());
    while (list.GetItemCount() > count)
        list.DeleteItem(list.GetItemCount() - 1);
    while (list.GetItemCount() < count)
        list.InsertItem(list.GetItemCount(), wxString());
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < list.GetColumnCount(); ++column)
            list.SetItem(row, column, rows[row][column]);
    }
}

void eLapModelDialog::selectRow(wxListView& list, int row)
{
    if (row >= 0 && row < list.GetItemCount()) {
        list.Select(row);
        list.Focus(row);
    }
}

int eLapModelDialog::ShowModal()
{
    const int result = wxDialog::ShowModal();
    if (result == wxID_OK)
        accept();
    else
        m_before.restore();
    refreshProjectView();
    return result;
}
