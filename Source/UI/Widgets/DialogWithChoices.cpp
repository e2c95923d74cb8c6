#include "UI/Widgets/DialogWithChoices.h"

#include "UI/Theme/DialogLayout.h"
#include "UI/Widgets/DialogButtons.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>

namespace {

constexpr int kHeadingPoints = 11;
constexpr int kMargin = 20;
constexpr int kGap = 10;
constexpr int kBorder = 5;

}  // namespace

eDialogWithChoices3::eDialogWithChoices3(wxWindow* parent, const wxString& title, const wxString& heading,
                                         const wxString& prompt, std::vector<eDialogChoice> choices, int selection,
                                         const wxString& defaultOkLabel, const wxString& cancelLabel,
                                         const wxSize& size, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, size, style), m_choices(std::move(choices)),
      m_defaultOkLabel(defaultOkLabel)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(createHeader(heading, prompt), 0, wxEXPAND);
    sizer->Add(createRadios(selection), 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    sizer->Add(createOkCancelButtons(this, defaultOkLabel, cancelLabel), 0, wxEXPAND | wxALL, kGap);
    SetSizer(sizer);
    showOkLabel(selection);
    rescaleDialog(this);

    // The toolkit would focus the first button of the group, and focusing selects.
    FindWindow(wxID_OK)->SetFocus();
    for (wxRadioButton* radio : m_radios) {
        if (radio->GetValue() && radio->IsEnabled() && radio->IsShown())
            radio->SetFocus();
    }
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { showOkLabel(getSelection()); });
}

wxSizer* eDialogWithChoices3::createHeader(const wxString& heading, const wxString& prompt)
{
    auto* headingText = new wxStaticText(this, wxID_ANY, heading);
    wxFont font = headingText->GetFont().Bold();
    font.SetPointSize(kHeadingPoints);
    headingText->SetFont(font);
    auto* promptText = new wxStaticText(this, wxID_ANY, prompt);
    promptText->Show(!prompt.empty());

    auto* header = new wxBoxSizer(wxVERTICAL);
    for (wxStaticText* text : {headingText, promptText})
        header->Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    header->AddSpacer(kGap);
    return header;
}

wxSizer* eDialogWithChoices3::createRadios(int selection)
{
    // One button of a group is always selected here, so an invisible one stands for "none".
    (new wxRadioButton(this, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, wxRB_GROUP))->Hide();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (const eDialogChoice& choice : m_choices) {
        auto* radio = new wxRadioButton(this, wxID_ANY, choice.label);
        radio->SetValue(std::ssize(m_radios) == selection);
        radio->Enable(choice.enabled);
        radio->Show(choice.shown);
        sizer->Add(radio, 0, wxTOP | wxBOTTOM, kBorder);
        m_radios.push_back(radio);
    }
    return sizer;
}

void eDialogWithChoices3::showOkLabel(int selection)
{
    wxString label = selection >= 0 && selection < std::ssize(m_choices) ? m_choices[selection].okLabel : wxString();
    if (label.empty())
        label = m_defaultOkLabel.empty() ? wxGetStockLabel(wxID_OK) : m_defaultOkLabel;
    FindWindow(wxID_OK)->SetLabel(label);
    Layout();
}

int eDialogWithChoices3::getSelection() const
{
    for (int index = 0; index < std::ssize(m_radios); ++index) {
        if (m_radios[index]->GetValue())
            return index;
    }
    return 0;
}

void eDialogWithChoices3::disableCancel()
{
    FindWindow(wxID_CANCEL)->Disable();
}

eDialogWithChoices::eDialogWithChoices(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& prompt,
                                       const wxString& firstLabel, const wxString& secondLabel, const wxString& okLabel,
                                       const wxString& cancelLabel, bool firstEnabled, bool firstSelected,
                                       const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style),
      m_firstRadio(new wxRadioButton(this, wxID_ANY, firstLabel, wxDefaultPosition, wxDefaultSize, wxRB_GROUP))
{
    auto* secondRadio = new wxRadioButton(this, wxID_ANY, secondLabel);
    m_firstRadio->Enable(firstEnabled);
    wxRadioButton* selected = firstEnabled && firstSelected ? m_firstRadio : secondRadio;
    selected->SetValue(true);
    selected->SetFocus();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, prompt), 0, wxEXPAND | wxALL, kBorder);
    sizer->AddStretchSpacer(1);
    sizer->Add(m_firstRadio, 0, wxALL, kBorder);
    sizer->Add(secondRadio, 0, wxALL, kBorder);
    sizer->AddStretchSpacer(2);
    sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, kBorder);
    sizer->Add(createOkCancelButtons(this, okLabel, cancelLabel), 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
    SetSizer(sizer);
    setScaledDialogSize(this, size);
    if (position != wxDefaultPosition)
        Move(position);
}

bool eDialogWithChoices::isFirstSelected() const
{
    return m_firstRadio->GetValue();
}
