// Turns a formula's tokens into a program, with the channels, aliases and constants that exist at that moment.
//
// From tightest: ^ (to the right); unary - and !; * /; + -; < > <= >= = !=.
#pragma once

#include "Engine/Maths/MathError.h"
#include "Engine/Maths/MathProgram.h"
#include "Engine/Maths/MathToken.h"

/// Brackets, calls, signs and powers inside each other.
inline constexpr int kMaxFormulaDepth = 100;

/// In characters, which also bounds the terms: a formula costs its length at every sample that it computes. A
/// thousand channel names fit.
inline constexpr int kMaxFormulaLength = 16384;

[[nodiscard]] inline bool isFormulaTooLong(const wxString& text)
{
    return text.length() > static_cast<std::size_t>(kMaxFormulaLength);
}

/// A place where a formula names a channel.
struct eMathReference {
    eChannelId id = kNoChannel;
    eMathToken name;
};

struct eCompiledFormula {
    eMathProgram program;                    ///< empty when there are errors
    std::vector<eMathError> errors;          ///< all but circular references, which one formula cannot show
    std::vector<eMathReference> references;  ///< even when there are errors
};

[[nodiscard]] eCompiledFormula compileFormula(const std::vector<eMathToken>& tokens);

/// The same for the text. A text that is too long is not split at all.
[[nodiscard]] eCompiledFormula compileFormula(const wxString& text);
