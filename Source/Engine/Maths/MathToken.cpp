#include "Engine/Maths/MathToken.h"

#include <string>
#include <string_view>

namespace {

constexpr std::wstring_view kBlanks = L" \t\r\n\v\f\u00A0";
constexpr std::wstring_view kOperators = L"^*/+-><=!";
constexpr std::wstring_view kPunctuation = L"(),'[]";
constexpr std::wstring_view kDigits = L"0123456789";
constexpr std::wstring_view kMantissa = L"0123456789.";

class eTokenizer {
public:
    explicit eTokenizer(const wxString& text) : m_text(text.ToStdWstring()) {}

    std::vector<eMathToken> run()
    {
        for (m_position = skip(0, kBlanks); m_position < m_text.size(); m_position = skip(m_position, kBlanks))
            takeNext();
        return std::move(m_tokens);
    }

private:
    [[nodiscard]] bool isAnyOf(std::size_t position, std::wstring_view set) const
    {
        return position < m_text.size() && set.find(m_text[position]) != std::wstring_view::npos;
    }

    [[nodiscard]] std::size_t skip(std::size_t position, std::wstring_view set) const
    {
        return std::min(m_text.find_first_not_of(set, position), m_text.size());
    }

    void take(eMathTokenKind kind, std::size_t end)
    {
        if (end > m_position)
            m_tokens.push_back({m_text.substr(m_position, end - m_position), kind, static_cast<int>(m_position)});
        m_position = end;
    }

    void takeNext()
    {
        const std::size_t next = m_position + 1;
        switch (m_text[m_position]) {
        case '(': return take(eMathTokenKind::OpenBracket, next);
        case ')': return take(eMathTokenKind::CloseBracket, next);
        case ',': return take(eMathTokenKind::Comma, next);
        case '[':
        case ']': return take(eMathTokenKind::Stray, next);
        case '\'': return takeChannel();
        default: break;
        }
        if (isAnyOf(m_position, kOperators))
            take(eMathTokenKind::Operator, isAnyOf(m_position, L"<>!") && isAnyOf(next, L"=") ? next + 1 : next);
        else if (isAnyOf(m_position, kMantissa))
            takeNumber();
        else
            takeName();
    }

    void takeNumber()
    {
        std::size_t end = skip(m_position, kMantissa);
        if (isAnyOf(end, L"eE")) {
            const std::size_t digits = isAnyOf(end + 1, L"+-") ? end + 2 : end + 1;
            if (isAnyOf(digits, kDigits))
                end = skip(digits, kDigits);
        }
        take(eMathTokenKind::Number, end);
    }

    void takeName()
    {
        std::size_t end = m_position;
        while (end < m_text.size() && !isAnyOf(end, kBlanks) && !isAnyOf(end, kOperators) &&
               !isAnyOf(end, kPunctuation))
            ++end;
        take(isAnyOf(skip(end, kBlanks), L"(") ? eMathTokenKind::Function : eMathTokenKind::Constant, end);
    }

    void takeChannel()
    {
        take(eMathTokenKind::Apostrophe, m_position + 1);
        const std::size_t end = std::min(m_text.find('\'', m_position), m_text.size());
        const std::wstring_view quoted = std::wstring_view(m_text).substr(m_position, end - m_position);

        // Only brackets at the very end hold a unit: a name may have brackets of its own.
        const std::size_t bracket = quoted.rfind('[');
        const bool hasUnit = bracket != std::wstring_view::npos && quoted.find(']', bracket) >= quoted.size() - 1;
        take(eMathTokenKind::Channel, hasUnit ? m_position + bracket : end);
        take(eMathTokenKind::Unit, end);
        if (end < m_text.size())
            take(eMathTokenKind::Apostrophe, end + 1);
    }

    std::wstring m_text;
    std::size_t m_position = 0;
    std::vector<eMathToken> m_tokens;
};

}  // namespace

std::vector<eMathToken> splitFormula(const wxString& text)
{
    return eTokenizer(text).run();
}

bool isOneFormulaName(const wxString& text)
{
    const std::vector<eMathToken> tokens = splitFormula(text);
    return tokens.size() == 1 && tokens[0].kind == eMathTokenKind::Constant && tokens[0].text == text;
}
