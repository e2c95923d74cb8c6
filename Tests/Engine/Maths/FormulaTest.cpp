#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Maths/MathCompiler.h"
#include "Engine/Maths/MathParser.h"
#include "MathsFixture.h"

namespace {

using Formula = MathsFixture;
using Kind = eMathTokenKind;
using Fault = eMathErrorKind;

std::vector<eMathError> errorsOf(const wxString& text, int channelId = -1)
{
    eMathParser parser;
    parser.tokenize(text);
    return parser.checkTokens(channelId);
}

wxString repeated(const wxString& text, int times)
{
    wxString result;
    while (times-- > 0)
        result += text;
    return result;
}

TEST_F(Formula, GivesTheValuesOfItsLanguage)
{
    const std::pair<const char*, double> cases[] = {
        {"1 + 2 * 3 - 4 / 8", 6.5},
        {"(1 + 2) * 3", 9},
        {"10 - 3 - 2", 5},
        {"8 / 4 / 2", 1},
        {"-2^2", -4},
        {"2^3^2", 512},
        {"2^-1 * 4", 2},
        {"3 - -2", 5},
        {"!0 + !5 * 2", 1},
        {"!1 = 0", 1},
        {"1 + 1 < 3", 1},
        {"3 > 2 > 1", 0},
        {"(2 < 2) + 2 * (2 <= 2) + 4 * (2 >= 2) + 8 * (2 > 2) + 16 * (2 = 2) + 32 * (2 != 2)", 22},
        {".5 + 1. + 2.5e1 + 1E-2", 26.51},
        {" abs (\r\n-3\t) ", 3},
        {"pow(2, 10) + sqrt(16)", 1028},
        {"divide(subtract(add(7, 2), 1), multiply(2, 8))", 0.5},
        {"10 * min(2, 3) + max(2, 3)", 23},
        {"if(-1, 5, 0 / 0) + if(0, 1, 20)", 25},
        {"'ECU.RPM' * k + '@rpm'", 9000},
        {"'ecu.speed[m/s]'", 10},
        {"'@SPEED[M/S]' + 'ecu.speed[km/h]' + 'ecu.speed[]'", 82},
        {"'ecu.flags.fault' * 10 + 'ecu.flags.ready'", 10},
        {"'ecu.egt[1]' + 'ecu.egt[1][]'", 1400},
        {"'ecu.clt' = 90.3", 1},
        {"2 / 3", 0.667},
        {"-2 / 3", -0.667},
        {"1 / 0", 2147483.647},
        {"-1e12", -2147483.648},
        {"sqrt(-1) + 5", 0},
    };
    setDecimalSeparator(',');
    fillConstantChannel("ecu.flags", 5, 2);
    fillConstantChannel("ecu.egt[1]", 5, 700);
    fillConstantChannel("ecu.clt", 5, 90.3);
    defineConstant("k", 2);
    defineChannel("x", "");
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(formatMathErrors(errorsOf(text), "; "), "No errors found");
        theMathManager.setExpression(0, text);
        EXPECT_TRUE(hasSamples("math.x"));
        EXPECT_DOUBLE_EQ(physicalValueAt("math.x", kLogTicks - 1), expected);
    }
}

TEST_F(Formula, TokensOfHalfTypedTextArePlacedByCharacter)
{
    const wxString text = fromUtf8("λ<=max (1e3,'é x[°C]') ]'ab[k");
    const std::vector<std::tuple<Kind, std::string, int>> expected = {
        {Kind::Constant, "λ", 0},    {Kind::Operator, "<=", 1},     {Kind::Function, "max", 3},
        {Kind::OpenBracket, "(", 7}, {Kind::Number, "1e3", 8},      {Kind::Comma, ",", 11},
        {Kind::Apostrophe, "'", 12}, {Kind::Channel, "é x", 13},    {Kind::Unit, "[°C]", 16},
        {Kind::Apostrophe, "'", 20}, {Kind::CloseBracket, ")", 21}, {Kind::Stray, "]", 23},
        {Kind::Apostrophe, "'", 24}, {Kind::Channel, "ab", 25},     {Kind::Unit, "[k", 27}};
    std::vector<std::tuple<Kind, std::string, int>> found;
    for (const eMathToken& token : splitFormula(text))
        found.emplace_back(token.kind, toUtf8(token.text), token.position);
    EXPECT_EQ(found, expected);
}

TEST_F(Formula, EachMistakeIsOneErrorAtItsPlace)
{
    const struct {
        const char* text;
        Fault kind;
        const char* marked;
        const char* message;
    } cases[] = {
        {"1 + 'ecu.nope[m]'", Fault::UnknownChannel, "ecu.nope", "Unknown channel 'ecu.nope'"},
        {"1 + ''", Fault::UnknownChannel, "''", "Missing channel name"},
        {"k * K", Fault::UnknownConstant, "K", "Unknown constant 'K'"},
        {"sine(1)", Fault::UnknownFunction, "sine", "Unknown function 'sine'"},
        {"'ecu.speed[bar]'", Fault::UnknownUnit, "[bar]", "Unknown unit 'bar' for channel 'ecu.speed'"},
        {"1 + min(1) * 2", Fault::ArgumentCount, "min(1)", "Function 'min' takes 2 arguments, not 1"},
        {"abs()", Fault::ArgumentCount, "abs()", "Function 'abs' takes 1 argument, not 0"},
        {" ", Fault::MissingOperand, "", "The formula is empty"},
        {"1 + * 2", Fault::MissingOperand, "+", "Missing operand after '+'"},
        {"* 2", Fault::MissingOperand, "*", "Missing operand before '*'"},
        {"max(1,)", Fault::MissingOperand, ",", "Missing operand after ','"},
        {"2 k", Fault::UnexpectedText, "k", "Missing operator"},
        {"1,5", Fault::UnexpectedText, ",", "Unexpected ','"},
        {"1.2.3", Fault::UnexpectedText, "1.2.3", "'1.2.3' is not a valid number"},
        {"2 * (1 + 2", Fault::UnbalancedBracket, "(", "Missing closing bracket"},
        {"1 + 2) * 3", Fault::UnbalancedBracket, ")", "Closing bracket without an opening one"},
        {"'ecu.speed[m/s'", Fault::UnbalancedBracket, "[m/s", "Missing ']' after the unit"},
        {"1 + 'ecu.r", Fault::UnbalancedApostrophe, "'ecu.r", "Missing closing apostrophe"},
    };
    defineConstant("k", 2);
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text);
        const std::vector<eMathError> errors = errorsOf(expected.text);
        ASSERT_EQ(formatMathErrors(errors, "; "), expected.message);
        EXPECT_EQ(errors[0].kind, expected.kind);
        EXPECT_EQ(wxString(expected.text).Mid(errors[0].start, errors[0].end - errors[0].start), expected.marked);
    }
}

TEST_F(Formula, SummaryCountsTheErrorsAfterTheSecond)
{
    const wxString firstTwo = "Unknown constant 'a'\nUnknown constant 'b'";
    EXPECT_EQ(formatMathErrors(errorsOf("a + b"), "\n"), firstTwo);
    EXPECT_EQ(formatMathErrors(errorsOf("a + b + c"), "\n"), firstTwo + " and 1 more error");
    EXPECT_EQ(formatMathErrors(errorsOf("a + b + c + d"), "\n"), firstTwo + " and 2 more errors");
}

TEST_F(Formula, NestingAndLengthAreBounded)
{
    EXPECT_TRUE(errorsOf(repeated("(", kMaxFormulaDepth) + "1" + repeated(")", kMaxFormulaDepth)).empty());
    for (const char* opening : {"(", "-", "2^", "abs("}) {
        const std::vector<eMathError> errors = errorsOf(repeated(opening, 3 * kMaxFormulaDepth) + "1");
        ASSERT_EQ(errors.size(), 1U) << opening;
        EXPECT_EQ(errors[0].kind, Fault::NestedTooDeeply);
    }
    defineChannel("long", repeated("1+", 5000) + "1");
    EXPECT_EQ(physicalValueAt("math.long", 0), 5001);

    // The longest formula, and one character more, typed in the editor or kept in the definitions.
    const wxString longest = repeated("1+", kMaxFormulaLength / 2 - 1) + " 1";
    ASSERT_EQ(longest.length(), static_cast<std::size_t>(kMaxFormulaLength));
    EXPECT_TRUE(errorsOf(longest).empty());
    defineChannel("longest", longest);
    EXPECT_EQ(physicalValueAt("math.longest", 0), kMaxFormulaLength / 2);
    for (const wxString& tooLong : {longest + "1", repeated("(", kMaxFormulaLength) + "1", "a+" + longest}) {
        const std::vector<eMathError> errors = errorsOf(tooLong);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_EQ(std::tuple(errors[0].kind, errors[0].text), std::tuple(Fault::TooLong, "The formula is too long"));
        EXPECT_EQ(compileFormula(tooLong).errors.at(0).kind, Fault::TooLong);
        EXPECT_TRUE(compileFormula(tooLong).program.steps.empty());
    }
    defineChannel("tooLong", longest + "1");
    EXPECT_FALSE(hasSamples("math.tooLong"));
}

TEST_F(Formula, ACircleIsAnErrorAndDisturbsNothingElse)
{
    const int a = defineChannel("a", "1");
    defineChannel("b", "'math.a' + 1");
    defineChannel("fine", "7");
    theAliasManager.addAlias("@B", {"math.b"});

    EXPECT_TRUE(errorsOf("'math.b'").empty());
    EXPECT_EQ(formatMathErrors(errorsOf("'math.fine' + '@B'", a), ";"), "Circular reference through '@B'");
    EXPECT_EQ(errorsOf("'math.a'", a).at(0).kind, Fault::CircularReference);

    theMathManager.setExpression(0, "'math.b' + 1");
    EXPECT_EQ(errorsOf("'math.b' + 1").at(0).kind, Fault::CircularReference);
    EXPECT_TRUE(errorsOf("2", a).empty());
    EXPECT_FALSE(hasSamples("math.a") || hasSamples("math.b"));
    EXPECT_EQ(physicalValueAt("math.fine", 0), 7);

    theMathManager.setExpression(0, "2");
    EXPECT_EQ(physicalValueAt("math.b", 0), 3);
}

}  // namespace
