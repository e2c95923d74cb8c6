#include "UI/Widgets/SetPasswordDialog.h"

#include "Engine/Base/Notifier.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kLabelWidth = 150;
constexpr int kEntryWidth = 180;
constexpr int kBorder = 5;

wxTextCtrl* makeEntry(wxWindow* parent, const wxString& name, long style)
{
    return new wxTextCtrl(parent, wxID_ANY, {}, wxDefaultPosition, scaledSize({kEntryWidth, -1}), style,
                          wxDefaultValidator, name);
}

}  // namespace

eSetPasswordDialog::eSetPasswordDialog(wxWindow* parent, const wxString& current, bool startEmpty, wxChar firstChar)
    : wxDialog(parent, wxID_ANY, "Set Password"), m_masked(makeEntry(this, "passwd1", wxTE_PASSWORD)),
      m_plain(makeEntry(this, "passwd1", 0)), m_confirmLabel(new wxStaticText(this, wxID_ANY, "Confirm new password:")),
      m_confirmation(makeEntry(this, "passwd2", wxTE_PASSWORD)),
      m_showPassword(new wxCheckBox(this, wxID_ANY, "&Show password"))
{
    SetIcon(theIconRegistry.getIcon("lock"));
    m_plain->Hide();
    layOut();

    m_confirmation->SetValue(current);
    if (!startEmpty)
        m_masked->SetValue(firstChar != 0 ? wxString(firstChar) : current);
    m_masked->SetFocus();
    if (!startEmpty && firstChar != 0)
        CallAfter([this] { m_masked->SetInsertionPointEnd(); });  // showing the dialog selects the whole text

    m_showPassword->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { onShowPassword(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& event) { event.Skip(isConfirmed()); }, wxID_OK);
}

void eSetPasswordDialog::layOut()
{
    const wxSizerFlags entry = wxSizerFlags().Border(wxALL, kBorder).CentreVertical();
    const wxSizerFlags label = wxSizerFlags(entry).Right();
    auto* firstEntry = new wxBoxSizer(wxHORIZONTAL);
    firstEntry->Add(m_masked, entry);
    firstEntry->Add(m_plain, entry);

    auto* table = new wxFlexGridSizer(2, kBorder, 0);
    table->Add(new wxStaticText(this, wxID_ANY, "New password:"), label);
    table->Add(firstEntry);
    table->Add(m_confirmLabel, wxSizerFlags(label).ReserveSpaceEvenIfHidden());
    table->Add(m_confirmation, wxSizerFlags(entry).ReserveSpaceEvenIfHidden());
    table->Add(scaledX(kLabelWidth) + 2 * kBorder, 0);
    table->Add(m_showPassword, wxSizerFlags().Border(wxALL, kBorder));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(scaledY(25));
    column->Add(table, wxSizerFlags(1).Border(wxALL, kBorder));
    column->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, kBorder));
    SetSizer(column);
    setScaledDialogSize(this, {395, 210});
}

wxString eSetPasswordDialog::getPassword() const
{
    return (m_showPassword->IsChecked() ? m_plain : m_masked)->GetValue();
}

bool eSetPasswordDialog::isConfirmed()
{
    if (m_showPassword->IsChecked() || m_masked->GetValue() == m_confirmation->GetValue())
        return true;
    showMessageBox("Passwords do not match.", wxOK | wxICON_EXCLAMATION);
    m_masked->SetFocus();
    return false;
}

void eSetPasswordDialog::onShowPassword()
{
    const bool isPlain = m_showPassword->IsChecked();
    wxTextCtrl* shown = isPlain ? m_plain : m_masked;
    wxTextCtrl* hidden = isPlain ? m_masked : m_plain;
    shown->SetValue(hidden->GetValue());
    hidden->Hide();
    shown->Show();
    m_confirmLabel->Show(!isPlain);
    m_confirmation->Show(!isPlain);
    Layout();
    shown->SetFocus();
    shown->SelectAll();
}
