// The words of a formula. Splitting never fails, so that half-typed text can be coloured.
#pragma once

#include <vector>

#include <wx/string.h>

enum class eMathTokenKind {
    Number,
    Operator,
    Function,  ///< a name that an opening bracket follows
    OpenBracket,
    CloseBracket,
    Comma,
    Apostrophe,
    Channel,   ///< what stands between apostrophes, without the unit
    Unit,      ///< with its square brackets; the closing one may be missing
    Constant,  ///< any other name
    Stray,     ///< a square bracket outside apostrophes
    None,      ///< past the last token
};

/// Positions count characters, not bytes.
struct eMathToken {
    wxString text;
    eMathTokenKind kind = eMathTokenKind::None;
    int position = 0;

    [[nodiscard]] int end() const { return position + static_cast<int>(text.length()); }
};

/// The tokens in text order. Together they hold every character but the white space outside apostrophes.
[[nodiscard]] std::vector<eMathToken> splitFormula(const wxString& text);

/// Whether a formula reads the text as one name, as it must read a constant's.
[[nodiscard]] bool isOneFormulaName(const wxString& text);
