#include "UI/Video/OffsetControls.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kMinutesId = 25324;
constexpr int kSecondsId = 25323;
constexpr int kMillisecondsId = 25322;
constexpr int kBorder = 5;
constexpr int kGap = 10;

}  // namespace

eOffsetControls::eOffsetControls(wxWindow* parent) : wxPanel(parent)
{
    SetSizer(new wxBoxSizer(wxHORIZONTAL));
    addButton(kMinusSecondButton, "-1 sec");
    addButton(kNextFrameButton, "Next Frame");
    addButton(kPlusSecondButton, "+1 sec");
    GetSizer()->AddSpacer(kGap);
    addButton(kAcceptButton, "Accept offset");
    GetSizer()->AddStretchSpacer();
    m_fields[kMinutesField] = addField(kMinutesId, "00", 4, wxTE_RIGHT);
    addSeparator(":");
    m_fields[kSecondsField] = addField(kSecondsId, "00", 2, wxTE_RIGHT);
    addSeparator(".");
    m_fields[kMillisecondsField] = addField(kMillisecondsId, "000", 3, wxTE_LEFT);
    GetSizer()->AddSpacer(kBorder + scaledX(kGap));
}

void eOffsetControls::addButton(int id, const wxString& label)
{
    GetSizer()->Add(new wxButton(this, id, label), wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, kBorder));
}

wxTextCtrl* eOffsetControls::addField(int id, const wxString& text, int maxLength, long alignment)
{
    auto* field = new wxTextCtrl(this, id, text, wxDefaultPosition, wxDefaultSize,
                                 alignment | wxTE_PROCESS_ENTER | wxBORDER_NONE);
    field->SetMaxLength(maxLength);
    field->SetMinSize({field->GetTextExtent(wxString('0', maxLength)).x + scaledX(2 * kGap), wxDefaultCoord});
    GetSizer()->Add(field, wxSizerFlags().Centre());
    return field;
}

void eOffsetControls::addSeparator(const wxString& text)
{
    GetSizer()->Add(new wxStaticText(this, wxID_ANY, text), wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, 2));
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
            child->SetForegroundColour(toColour(kTextColour.dark));
        else
            setWindowColours(child, kControlBackground());
    }
}
