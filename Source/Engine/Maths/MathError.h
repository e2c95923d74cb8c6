// What is wrong with a formula, and where.
#pragma once

#include <vector>

#include <wx/string.h>

enum class eMathErrorKind {
    UnknownChannel,
    UnknownConstant,
    UnknownFunction,
    UnknownUnit,
    ArgumentCount,
    MissingOperand,
    UnexpectedText,
    UnbalancedBracket,
    UnbalancedApostrophe,
    CircularReference,
    NestedTooDeeply,
    TooLong,
};

struct eMathError {
    eMathErrorKind kind = eMathErrorKind::UnexpectedText;
    int start = 0;  ///< the characters [start, end) of the formula
    int end = 0;
    wxString text;  ///< the message for the user
};

/// "No errors found", or the first two messages and the number of the others.
[[nodiscard]] wxString formatMathErrors(const std::vector<eMathError>& errors, const wxString& separator);
