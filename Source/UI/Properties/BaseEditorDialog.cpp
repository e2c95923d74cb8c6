#include "UI/Properties/BaseEditorDialog.h"

#include "Engine/Base/Trace.h"
#include "UI/Properties/DialogRows.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Widgets/DialogButtons.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kDialogWidth = 428;
constexpr int kHeightBesideRows = 120;
constexpr int kGap = 5;

}  // namespace

eBaseEditorDialog::eBaseEditorDialog(wxWindow* parent, const wxString& title, int strutHeight)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, {kDialogWidth, strutHeight + kHeightBesideRows},
               wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL)
{
    layoutBase(strutHeight);
    Bind(wxEVT_BUTTON, &eBaseEditorDialog::onOK, this, wxID_OK);
}

eBaseEditorDialog::~eBaseEditorDialog() = default;

void eBaseEditorDialog::layoutBase(int strutHeight)
{
    m_rowsSizer = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(m_rowsSizer, 0, wxEXPAND);
    body->Add(0, scaledY(strutHeight), 0, wxEXPAND | wxALL, kGap);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(body, 1, wxEXPAND);
    SetSizer(sizer);
}

void eBaseEditorDialog::addRow(eProperty& property)
{
    if (std::unique_ptr<eDlgProp> row = eDlgProp::create(*this, *m_rowsSizer, property))
        m_rows.push_back(std::move(row));
    else
        debugTrace("addRow: no row for the kind of '%s'\n", property.label);
}

void eBaseEditorDialog::addSpacer(int size)
{
    m_rowsSizer->AddSpacer(size < 0 ? kGap : size);
}

void eBaseEditorDialog::addButtons()
{
    GetSizer()->Add(createOkCancelButtons(this), 0, wxALIGN_RIGHT | wxALL, kGap);
    GetSizer()->AddSpacer(kGap);
}

void eBaseEditorDialog::fitAndCentre()
{
    // One long caption widens them all, so that the controls stay in line.
    int labelWidth = 0;
    for (const auto& row : m_rows) {
        const wxStaticText& label = row->label();
        labelWidth = std::max({labelWidth, label.GetMinWidth(), toDesignPixels(label.GetBestSize().x) + 1});
    }
    for (const auto& row : m_rows) {
        row->label().SetMinSize({labelWidth, wxDefaultCoord});
        row->show(true);
    }
    rescaleDialog(this);
}

int eBaseEditorDialog::ShowModal()
{
    m_accepted = false;
    return wxDialog::ShowModal();
}

void eBaseEditorDialog::showProperty(eProperty* property, bool show)
{
    if (!property->dialogRow)
        return;
    property->dialogRow->show(show);
    Layout();
}

void eBaseEditorDialog::setLabel(eProperty* property, const wxString& text)
{
    if (property->dialogRow)
        property->dialogRow->setLabel(text);
}

void eBaseEditorDialog::refreshProperty(eProperty* property)
{
    if (property->dialogRow)
        property->dialogRow->refresh();
}

void eBaseEditorDialog::focusOK()
{
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->SetFocus();
}

void eBaseEditorDialog::onOK(wxCommandEvent& /*event*/)
{
    for (const auto& row : m_rows)
        row->commit();
    m_accepted = true;
    EndDialog(wxID_OK);
}
