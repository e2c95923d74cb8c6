#include "UI/Export/CsvFormatControls.h"

#include "Engine/Channels/Ticks.h"
#include "UI/Theme/Scale.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kLabelWidth = 175;
constexpr int kChoiceWidth = 200;
constexpr int kRowGap = 5;
constexpr int kColumnGap = 10;

}  // namespace

eCsvFormatControls::eCsvFormatControls(wxWindow* dialog, std::vector<int> frequencies)
    : grid(new wxFlexGridSizer(2, scaledY(kRowGap), scaledX(kColumnGap))),
      frequencyChoice(new wxChoice(dialog, wxID_ANY, wxDefaultPosition, wxSize(scaledX(kChoiceWidth), -1))),
      interpolateBox(new wxCheckBox(dialog, wxID_ANY, {})),
      systemSeparators(
          new wxRadioButton(dialog, wxID_ANY, "system / \";\"", wxDefaultPosition, wxDefaultSize, wxRB_GROUP)),
      pointAndComma(new wxRadioButton(dialog, wxID_ANY, " \".\" /  \",\"")), m_frequencies(std::move(frequencies))
{
    frequencyChoice->Append("Same as channel");
    for (const int index : m_frequencies)
        frequencyChoice->Append(frequencyText(index) + " Hz");
    m_frequencies.insert(m_frequencies.begin(), kNoFrequency);

    addRow("Export frequency:", frequencyChoice);
    addRow("Interpolate:", interpolateBox);
    addLabel("Separator (Decimal/Column):");
    auto* separators = new wxBoxSizer(wxHORIZONTAL);
    separators->Add(systemSeparators, 0, wxRIGHT, scaledX(kColumnGap));
    separators->Add(pointAndComma);
    grid->Add(separators);
}

void eCsvFormatControls::addRow(const wxString& label, wxWindow* control)
{
    addLabel(label);
    grid->Add(control, 0, wxALIGN_CENTRE_VERTICAL);
}

void eCsvFormatControls::addLabel(const wxString& label)
{
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->SetMinSize(scaledX(kLabelWidth), -1);
    cell->AddStretchSpacer();
    cell->Add(new wxStaticText(frequencyChoice->GetParent(), wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(cell, 0, wxEXPAND);
}

int eCsvFormatControls::frequency() const
{
    return m_frequencies[std::max(frequencyChoice->GetSelection(), 0)];
}

void eCsvFormatControls::setFrequency(int frequencyIndex)
{
    const auto item = std::ranges::find(m_frequencies, frequencyIndex);
    frequencyChoice->SetSelection(item == m_frequencies.end() ? 0 : static_cast<int>(item - m_frequencies.begin()));
}

void eCsvFormatControls::setSystemSeparators(bool system)
{
    (system ? systemSeparators : pointAndComma)->SetValue(true);
}

wxString eCsvFormatControls::decimalSeparator() const
{
    return systemSeparators->GetValue() ? "" : ".";
}

wxString eCsvFormatControls::columnSeparator() const
{
    return systemSeparators->GetValue() ? ";" : ",";
}
