#include "UI/Maths/FormulaView.h"

#include "Engine/Maths/MathParser.h"
#include "UI/Theme/Colours.h"

namespace {

/// The characters that end a name.
constexpr std::wstring_view kFormulaDelimiters = L"+-*/^' \n()][";

std::optional<eRgb> tokenColour(eMathTokenKind kind)
{
    switch (kind) {
    case eMathTokenKind::Function: return theMathFunctionColour;
    case eMathTokenKind::Channel: return theMathChannelColour;
    case eMathTokenKind::Constant: return theMathConstantColour;
    default: return std::nullopt;
    }
}

}  // namespace

eFormulaView::eFormulaView(wxWindow* parent, wxWindowID id) : eColouredTextView(parent, id, wxWANTS_CHARS)
{
    Bind(wxEVT_RICHTEXT_CHARACTER, &eFormulaView::onCharacter, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        dropPlaceholder();
        event.Skip();
    });
}

void eFormulaView::load(const wxString& formula)
{
    m_placeholderShown = formula.empty();
    showText(m_placeholderShown ? wxString("Write channel formula here...") : formula);
    if (!m_placeholderShown) {
        colourTokens(splitFormula(GetValue()));
        SetInsertionPointEnd();
    }
}

void eFormulaView::dropPlaceholder()
{
    if (std::exchange(m_placeholderShown, false))
        showText({});
}

std::vector<eMathError> eFormulaView::check(int channelId)
{
    eMathParser parser;
    parser.tokenize(GetValue());
    colourTokens(parser.tokens());
    std::vector<eMathError> errors = parser.checkTokens(channelId);
    for (const eMathError& error : errors)
        colourRange(error.start, error.end, *wxRED);
    return errors;
}

void eFormulaView::colourTokens(const std::vector<eMathToken>& tokens)
{
    colourRange(0, GetLastPosition(), kTextColour());
    for (const eMathToken& token : tokens) {
        if (const std::optional<eRgb> colour = tokenColour(token.kind))
            colourRange(token.position, token.end(), toColour(*colour));
    }
}

void eFormulaView::onCharacter(wxRichTextEvent& event)
{
    SetDefaultStyle(GetBasicStyle());
    if (kFormulaDelimiters.find(event.GetCharacter()) != std::wstring_view::npos)
        colourTokens(splitFormula(GetValue()));
}

void eFormulaView::insertChannel(const wxString& name, const wxString& unitPart)
{
    insert("'", name, unitPart + "' ", theMathChannelColour);
}

void eFormulaView::insertFunction(const wxString& name)
{
    insert({}, name, "(", theMathFunctionColour);
}

void eFormulaView::insertConstant(const wxString& name)
{
    insert({}, name, " ", theMathConstantColour);
}

void eFormulaView::insert(const wxString& before, const wxString& name, const wxString& after, eRgb colour)
{
    dropPlaceholder();
    const long position = GetInsertionPoint();
    const wxString lead = position > 0 && GetRange(position - 1, position) != " " ? " " + before : before;
    SetDefaultStyle(GetBasicStyle());
    WriteText(lead + name + after);

    const long start = position + static_cast<long>(lead.length());
    colourRange(start, start + static_cast<long>(name.length()), toColour(colour));
    SetFocus();
}
