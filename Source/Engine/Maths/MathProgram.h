// A formula in the form in which it is computed: its terms in postfix order, with every name resolved.
#pragma once

#include "Engine/Maths/MathInput.h"

#include <variant>
#include <vector>

struct eMathProgram {
    /// A position in `inputs`.
    enum class InputIndex : std::size_t {};

    /// A number or an input goes onto the stack; a function replaces its arguments there by its result.
    using Step = std::variant<double, InputIndex, const eMathFunction*>;

    std::vector<Step> steps;         ///< none for a faulty formula
    std::vector<eMathInput> inputs;  ///< each one once, however often the formula names it

    bool operator==(const eMathProgram&) const = default;
};

/// Computes the program over one log, in thousandths, into a new buffer of `output`. Samples lie on whole periods
/// from the log's start and begin once every input has one; a log that lacks an input gets none.
void runMathProgram(const eMathProgram& program, const eLogFileSpan& log, int frequencyIndex, eLogChannelData& output);
