#include "Engine/Maths/MathCompiler.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Trace.h"
#include "Engine/Maths/MathManager.h"

#include <algorithm>
#include <climits>

namespace {

using Kind = eMathTokenKind;
using Fault = eMathErrorKind;

/// The operators that group to the left, loosest first.
enum Precedence { kNotBinary, kComparison, kSum, kProduct };

Precedence precedenceOf(const eMathToken& token)
{
    if (token.kind != Kind::Operator || token.text == "!" || token.text == "^")
        return kNotBinary;
    if (token.text == "*" || token.text == "/")
        return kProduct;
    return token.text == "+" || token.text == "-" ? kSum : kComparison;
}

bool isSign(const eMathToken& token)
{
    return token.kind == Kind::Operator && findMathOperator(token.text, 1);
}

bool beginsOperand(const eMathToken& token)
{
    return token.kind == Kind::Number || token.kind == Kind::Constant || token.kind == Kind::Function ||
           token.kind == Kind::OpenBracket || token.kind == Kind::Apostrophe || isSign(token);
}

/// Recursive descent. It reads on after an error, so that the user sees all of them at once.
class eCompiler {
public:
    explicit eCompiler(const std::vector<eMathToken>& tokens) : m_tokens(tokens) {}

    eCompiledFormula run()
    {
        if (m_tokens.empty())
            fail(Fault::MissingOperand, 0, 0, "The formula is empty");
        else if (m_tokens.back().end() > kMaxFormulaLength)
            fail(Fault::TooLong, 0, m_tokens.back().end(), "The formula is too long");
        else
            parseUpTo({});
        if (!m_result.errors.empty())
            m_result.program = {};
        return std::move(m_result);
    }

private:
    [[nodiscard]] const eMathToken& next() const { return m_next < m_tokens.size() ? m_tokens[m_next] : m_none; }
    [[nodiscard]] const eMathToken& previous() const { return m_tokens[m_next - 1]; }
    const eMathToken& take() { return m_tokens[m_next++]; }
    const eMathToken* takeIf(Kind kind) { return next().kind == kind ? &take() : nullptr; }
    void emit(eMathProgram::Step step) { m_result.program.steps.push_back(step); }

    void fail(Fault kind, int start, int end, const wxString& text)
    {
        if (!m_abandoned)
            m_result.errors.push_back({kind, start, end, text});
    }

    /// "%s" in the message stands for the token's text.
    void fail(Fault kind, const eMathToken& token, wxString message)
    {
        message.Replace("%s", token.text, false);
        fail(kind, token.position, token.end(), message);
    }

    /// One expression, and whatever wrongly follows it before the end or one of the closing tokens.
    void parseUpTo(std::initializer_list<Kind> closers)
    {
        parseBinary(kComparison);
        while (next().kind != Kind::None && std::find(closers.begin(), closers.end(), next().kind) == closers.end()) {
            if (beginsOperand(next()))
                fail(Fault::UnexpectedText, next(), "Missing operator");
            else if (!skipMisplacedToken())
                continue;
            parseBinary(kComparison);
        }
    }

    /// True when an operand is due after it.
    bool skipMisplacedToken()
    {
        const eMathToken& token = take();
        if (token.kind == Kind::CloseBracket)
            fail(Fault::UnbalancedBracket, token, "Closing bracket without an opening one");
        else
            fail(Fault::UnexpectedText, token, "Unexpected '%s'");
        return takeIf(Kind::Operator) || beginsOperand(next());
    }

    void parseBinary(int loosest)
    {
        parseSigned();
        while (precedenceOf(next()) >= loosest) {
            const eMathToken& symbol = take();
            parseBinary(precedenceOf(symbol) + 1);
            emit(findMathOperator(symbol.text, 2));
        }
    }

    /// Every nesting passes through here.
    void parseSigned()
    {
        if (m_depth > kMaxFormulaDepth) {
            fail(Fault::NestedTooDeeply, previous(), "The formula is nested too deeply");
            m_abandoned = true;
            m_next = m_tokens.size();
            return;
        }
        ++m_depth;
        if (isSign(next())) {
            const eMathToken& sign = take();
            parseSigned();
            emit(findMathOperator(sign.text, 1));
        } else {
            parsePower();
        }
        --m_depth;
    }

    void parsePower()
    {
        parseOperand();
        if (next().kind == Kind::Operator && next().text == "^") {
            const eMathToken& symbol = take();
            parseSigned();
            emit(findMathOperator(symbol.text, 2));
        }
    }

    void parseOperand()
    {
        switch (next().kind) {
        case Kind::Number: return parseNumber();
        case Kind::Constant: return parseConstant();
        case Kind::Function: return parseCall();
        case Kind::Apostrophe: return parseChannel();
        case Kind::OpenBracket: return parseBrackets();
        default: break;
        }
        if (m_next > 0)
            fail(Fault::MissingOperand, previous(), "Missing operand after '%s'");
        else
            fail(Fault::MissingOperand, next(), "Missing operand before '%s'");
    }

    void parseNumber()
    {
        const eMathToken& token = take();
        double value = 0;
        if (!parseFiniteDouble(token.text, value))
            fail(Fault::UnexpectedText, token, "'%s' is not a valid number");
        emit(value);
    }

    void parseConstant()
    {
        const eMathToken& name = take();
        if (const int position = theMathManager.findConstant(name.text); position >= 0)
            emit(theMathManager.constants()[position].value);
        else
            fail(Fault::UnknownConstant, name, "Unknown constant '%s'");
    }

    void parseBrackets()
    {
        const eMathToken& open = take();
        parseUpTo({Kind::CloseBracket});
        expectClosing(open);
    }

    bool expectClosing(const eMathToken& open)
    {
        const bool closed = takeIf(Kind::CloseBracket);
        if (!closed)
            fail(Fault::UnbalancedBracket, open, "Missing closing bracket");
        return closed;
    }

    void parseCall()
    {
        const eMathToken& name = take();
        const eMathToken& open = take();
        const eMathFunction* function = findMathFunction(name.text);
        if (!function)
            fail(Fault::UnknownFunction, name, "Unknown function '%s'");

        int count = 0;
        for (bool more = next().kind != Kind::CloseBracket; more; more = takeIf(Kind::Comma)) {
            parseUpTo({Kind::Comma, Kind::CloseBracket});
            ++count;
        }
        if (expectClosing(open) && function && count != function->argumentCount) {
            fail(Fault::ArgumentCount, name.position, previous().end(),
                 formatText("Function '%s' takes %d argument%s, not %d", function->name, function->argumentCount,
                            function->argumentCount == 1 ? "" : "s", count));
        }
        emit(function);
    }

    void parseChannel()
    {
        const eMathToken& open = take();
        const eMathToken* name = takeIf(Kind::Channel);
        const eMathToken* unit = takeIf(Kind::Unit);
        if (!takeIf(Kind::Apostrophe))
            fail(Fault::UnbalancedApostrophe, open.position, previous().end(), "Missing closing apostrophe");
        else if (!name)
            fail(Fault::UnknownChannel, open.position, previous().end(), "Missing channel name");
        else if (const std::optional<eMathInput> input = resolveChannel(*name, unit))
            emitInput(*input);
    }

    std::optional<eMathInput> resolveChannel(const eMathToken& name, const eMathToken* unit)
    {
        // What looks like a unit may be the end of the name, as in an element of an array.
        const std::optional<eMathInput> whole = unit ? findMathInput(name.text + unit->text) : std::nullopt;
        const std::optional<eMathInput> input = whole ? whole : findMathInput(name.text);
        if (!input) {
            fail(Fault::UnknownChannel, name, "Unknown channel '%s'");
            return std::nullopt;
        }
        m_result.references.push_back({input->id, name});
        return whole || !unit ? input : convert(*input, name, *unit);
    }

    std::optional<eMathInput> convert(const eMathInput& input, const eMathToken& name, const eMathToken& unit)
    {
        wxString unitName;
        if (!unit.text.Mid(1).EndsWith("]", &unitName)) {
            fail(Fault::UnbalancedBracket, unit, "Missing ']' after the unit");
            return std::nullopt;
        }
        const std::optional<eMathInput> converted = inUnit(input, unitName);
        if (!converted) {
            fail(Fault::UnknownUnit, unit.position, unit.end(),
                 formatText("Unknown unit '%s' for channel '%s'", unitName, name.text));
        }
        return converted;
    }

    void emitInput(const eMathInput& input)
    {
        std::vector<eMathInput>& inputs = m_result.program.inputs;
        const std::size_t index = std::find(inputs.begin(), inputs.end(), input) - inputs.begin();
        if (index == inputs.size())
            inputs.push_back(input);
        emit(eMathProgram::InputIndex{index});
    }

    const std::vector<eMathToken>& m_tokens;
    const eMathToken m_none;
    std::size_t m_next = 0;
    int m_depth = 0;
    bool m_abandoned = false;
    eCompiledFormula m_result;
};

}  // namespace

eCompiledFormula compileFormula(const std::vector<eMathToken>& tokens)
{
    return eCompiler(tokens).run();
}

eCompiledFormula compileFormula(const wxString& text)
{
    if (!isFormulaTooLong(text))
        return compileFormula(splitFormula(text));
    eCompiledFormula formula;
    formula.errors.push_back({Fault::TooLong, 0, static_cast<int>(std::min<std::size_t>(text.length(), INT_MAX)),
                              "The formula is too long"});
    return formula;
}
