// The editor of a formula's text: it colours names as they are typed, and marks errors.
#pragma once

#include "Engine/Base/Rgb.h"
#include "Engine/Maths/MathError.h"
#include "Engine/Maths/MathToken.h"
#include "UI/Maths/ColouredTextView.h"

inline constexpr eRgb theMathFunctionColour{255, 128, 0};
inline constexpr eRgb theMathChannelColour{255, 215, 3};
inline constexpr eRgb theMathConstantColour{55, 130, 214};

class eFormulaView : public eColouredTextView {
public:
    eFormulaView(wxWindow* parent, wxWindowID id);

    /// An empty formula shows a placeholder until the view gets the focus or something is inserted.
    void load(const wxString& formula);
    [[nodiscard]] bool placeholderShown() const { return m_placeholderShown; }

    /// Colours the text as the formula of that math channel, with its errors in red.
    std::vector<eMathError> check(int channelId);

    // Each writes at the insertion point, a blank apart from what stands before, and takes the focus.
    void insertChannel(const wxString& name, const wxString& unitPart);
    void insertFunction(const wxString& name);
    void insertConstant(const wxString& name);

private:
    void insert(const wxString& before, const wxString& name, const wxString& after, eRgb colour);
    void dropPlaceholder();
    void colourTokens(const std::vector<eMathToken>& tokens);
    void onCharacter(wxRichTextEvent& event);

    bool m_placeholderShown = false;
};
