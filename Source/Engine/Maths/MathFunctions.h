// The functions and operators of the formula language. They compute a block of samples at a time.
#pragma once

#include <array>
#include <span>

#include <wx/string.h>

/// Small enough that the blocks of a formula stay in the processor's first cache.
constexpr int kMathBlockSize = 256;
using eMathBlock = std::array<double, kMathBlockSize>;

struct eMathFunction {
    /// `result` is never one of the arguments.
    using Computation = void (*)(eMathBlock& result, const eMathBlock* const* arguments);

    const char* name;
    const char* description;  ///< begins with the argument list
    int argumentCount;
    Computation compute;
    const char* symbol = "";  ///< the operator that stands for it, if any

    [[nodiscard]] wxString getName() const { return name; }
    [[nodiscard]] wxString getDescription() const { return description; }
};

/// The functions that a formula can call by name, in the order they are offered.
[[nodiscard]] std::span<const eMathFunction> mathFunctionTable();

/// Ignores case. None for an unknown name.
[[nodiscard]] const eMathFunction* findMathFunction(const wxString& name);

/// What an operator with that many operands computes; none when there is no such operator.
[[nodiscard]] const eMathFunction* findMathOperator(const wxString& symbol, int operandCount);
