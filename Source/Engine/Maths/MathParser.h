// What a formula editor needs of the language: tokens to colour and errors to mark.
#pragma once

#include "Engine/Maths/MathError.h"
#include "Engine/Maths/MathToken.h"

class eMathParser {
public:
    /// Takes any text, however incomplete.
    void tokenize(const wxString& text);
    [[nodiscard]] const std::vector<eMathToken>& tokens() const { return m_tokens; }

    /// The errors in text order, by the definitions of this moment. With the id of the math channel that the text is
    /// meant for, it also finds the circle that storing the text would close.
    [[nodiscard]] std::vector<eMathError> checkTokens(int channelId = -1) const;

private:
    wxString m_text;
    std::vector<eMathToken> m_tokens;
};
