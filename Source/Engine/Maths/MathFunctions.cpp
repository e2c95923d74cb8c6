#include "Engine/Maths/MathFunctions.h"

#include "Engine/Base/Text.h"

#include <cmath>
#include <functional>
#include <utility>

namespace {

// A fixed length and a result that overlaps nothing let the compiler use vector instructions.
template <typename Operation, typename... Blocks>
void applyToBlocks(eMathBlock& __restrict result, const Blocks&... arguments)
{
    for (int i = 0; i < kMathBlockSize; ++i)
        result[i] = Operation{}(arguments[i]...);
}

/// A table row from a computation on single values.
template <int kArgumentCount, typename Operation>
constexpr eMathFunction row(const char* name, const char* description, Operation, const char* symbol = "")
{
    constexpr auto compute = [](eMathBlock& result, const eMathBlock* const* arguments) {
        if constexpr (kArgumentCount == 1)
            applyToBlocks<Operation>(result, *arguments[0]);
        else if constexpr (kArgumentCount == 2)
            applyToBlocks<Operation>(result, *arguments[0], *arguments[1]);
        else
            applyToBlocks<Operation>(result, *arguments[0], *arguments[1], *arguments[2]);
    };
    return {name, description, kArgumentCount, compute, symbol};
}

template <int kOperandCount, typename Operation>
constexpr eMathFunction operatorRow(const char* symbol, Operation operation)
{
    return row<kOperandCount>("", "", operation, symbol);
}

// Squares are by far the most common power, and the library takes many times longer over them.
constexpr auto kPower = [](double base, double exponent) {
    return exponent == 2 ? base * base : std::pow(base, exponent);
};
constexpr auto kAbsolute = [](double x) { return std::abs(x); };
constexpr auto kSquareRoot = [](double x) { return std::sqrt(x); };
constexpr auto kMinimum = [](double a, double b) { return b < a ? b : a; };
constexpr auto kMaximum = [](double a, double b) { return b > a ? b : a; };
constexpr auto kChoose = [](double condition, double a, double b) { return condition != 0 ? a : b; };

constexpr std::array kFunctions = {
    row<2>("pow", "(base, exponent)\nThe base raised to the power of the exponent.", kPower, "^"),
    row<2>("add", "(a, b)\nThe sum of a and b.", std::plus(), "+"),
    row<2>("subtract", "(a, b)\nThe difference: a less b.", std::minus(), "-"),
    row<2>("multiply", "(a, b)\nThe product of a and b.", std::multiplies(), "*"),
    row<2>("divide", "(a, b)\nThe quotient: a divided by b.", std::divides(), "/"),
    row<1>("abs", "(x)\nThe value of x without its sign.", kAbsolute),
    row<1>("sqrt", "(x)\nThe square root of x.", kSquareRoot),
    row<2>("min", "(a, b)\nThe smaller of a and b.", kMinimum),
    row<2>("max", "(a, b)\nThe larger of a and b.", kMaximum),
    row<3>("if", "(condition, a, b)\nGives a where the condition is not 0, and b where it is 0.", kChoose),
};

constexpr std::array kNamelessOperators = {
    operatorRow<1>("-", std::negate()),      operatorRow<1>("!", std::logical_not()),
    operatorRow<2>("<", std::less()),        operatorRow<2>(">", std::greater()),
    operatorRow<2>("<=", std::less_equal()), operatorRow<2>(">=", std::greater_equal()),
    operatorRow<2>("=", std::equal_to()),    operatorRow<2>("!=", std::not_equal_to()),
};

}  // namespace

std::span<const eMathFunction> mathFunctionTable()
{
    return kFunctions;
}

const eMathFunction* findMathFunction(const wxString& name)
{
    for (const eMathFunction& function : kFunctions) {
        if (equalsIgnoringCase(name, function.name))
            return &function;
    }
    return nullptr;
}

const eMathFunction* findMathOperator(const wxString& symbol, int operandCount)
{
    for (const auto table : {mathFunctionTable(), std::span<const eMathFunction>(kNamelessOperators)}) {
        for (const eMathFunction& function : table) {
            if (function.argumentCount == operandCount && symbol == function.symbol)
                return &function;
        }
    }
    return nullptr;
}
