#include "UI/Video/OffsetControls.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

namespace {

constexpr int kMinutesId = 25324;
constexpr int kSecondsId = 25323;
constexpr int kMillisecondsId = 25322;
constexpr int kBorder = 5;
constexpr int kGap = 10;

}  // namespace

eOffsetControls::eOffsetControls(wxWindow* parent) : wxPanel(parent)
{
    // In a narrow pane the row goes on below, rather than push the fields out of sight.
    auto* row = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    addButton(*row, kMinusSecondButton, "-1 sec");
    addButton(*row, kNextFrameButton, "Next Frame");
    addButton(*row, kPlusSecondButton, "+1 sec");
    row->AddSpacer(kGap);
    addButton(*row, kAcceptButton, "Accept offset");

    // The fields stand at the right, on the buttons' line or on a line of their own.
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    fields->AddStretchSpacer();
    m_fields[kMinutesField] = addField(*fields, kMinutesId, "00", 4, wxTE_RIGHT);
    addSeparator(*fields, ":");
    m_fields[kSecondsField] = addField(*fields, kSecondsId, "00", 2, wxTE_RIGHT);
    addSeparator(*fields, ".");
    m_fields[kMillisecondsField] = addField(*fields, kMillisecondsId, "000", 3, wxTE_LEFT);
    fields->AddSpacer(kBorder + kGap);
    row->Add(fields, wxSizerFlags(1).Centre());
    SetSizer(row);
}

void eOffsetControls::addButton(wxSizer& sizer, int id, const wxString& label)
{
    sizer.Add(new wxButton(this, id, label), wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, kBorder));
}

wxTextCtrl* eOffsetControls::addField(wxSizer& sizer, int id, const wxString& text, int maxLength, long alignment)
{
    auto* field = new wxTextCtrl(this, id, text, wxDefaultPosition, wxDefaultSize,
                                 alignment | wxTE_PROCESS_ENTER | wxBORDER_NONE);
    field->SetMaxLength(maxLength);
    // The margin around the digits is the toolkit's, which does not grow with the text: at large text the fields
    // then share a line with "Accept offset" where the pane is narrow.
    field->SetMinSize({field->GetTextExtent(wxString('0', maxLength)).x + 2 * kGap, wxDefaultCoord});
    sizer.Add(field, wxSizerFlags().Centre());
    return field;
}

void eOffsetControls::addSeparator(wxSizer& sizer, const wxString& text)
{
    sizer.Add(new wxStaticText(this, wxID_ANY, text), wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, 2));
}

void eOffsetControls::showOffset(int offsetMs)
{
    const eOffsetTexts texts = offsetTexts(offsetMs);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i]->HasFocus() && m_fields[i]->GetValue() != texts[i])
            m_fields[i]->ChangeValue(texts[i]);
    }
}

std::optional<int> eOffsetControls::readOffset(int fallbackMs)
{
    eOffsetTexts texts;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        texts[i] = m_fields[i]->GetValue();
    const std::optional<std::size_t> bad = findBadOffsetField(texts);
    if (!bad)
        return offsetFromTexts(texts);
    m_fields[*bad]->ChangeValue(offsetTexts(fallbackMs)[*bad]);
    m_fields[*bad]->SelectAll();
    return std::nullopt;
}

void eOffsetControls::applyColours(const wxColour& background)
{
    SetOwnBackgroundColour(background);
    for (wxWindow* child : GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child))
            child->SetForegroundColour(kTextColour());
        else
            setWindowColours(child, kControlBackground());
    }
}
