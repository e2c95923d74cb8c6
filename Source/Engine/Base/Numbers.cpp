#include "Engine/Base/Numbers.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Base/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int kMaxFileDecimals = 9;
constexpr int kMaxFixedDecimals = 30;
constexpr std::size_t kLongestFixedText = 312 + kMaxFixedDecimals;  // the largest double has 309 digits

char theDecimalSeparator = '.';

/// `from_chars` over the whole text, with the leading white space and plus sign that the C library allows.
template <typename Number, typename... Base>
bool parseWhole(std::string_view text, Number& value, Base... base)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, base...);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

bool parseReal(const wxString& text, double& value, char otherSeparator)
{
    std::string bytes = toUtf8(text);
    std::replace(bytes.begin(), bytes.end(), otherSeparator, '.');
    return parseWhole(bytes, value);
}

/// The power of ten of the first significant digit of a decimal number's text ("-0.05e3" gives 1), saturating far
/// beyond any that a double reaches.
long long decimalMagnitude(std::string_view number)
{
    constexpr long long kFar = 1'000'000'000;
    const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view digits = number.substr(0, exponentAt);
    const std::string_view whole = digits.substr(0, std::min(digits.find('.'), digits.size()));
    const std::string_view fraction = digits.substr(std::min(whole.size() + 1, digits.size()));

    long long magnitude = 0;
    if (const std::size_t first = whole.find_first_not_of("-0"); first != std::string_view::npos)
        magnitude = static_cast<long long>(whole.size() - first) - 1;
    else if (const std::size_t first = fraction.find_first_not_of('0'); first != std::string_view::npos)
        magnitude = -static_cast<long long>(first) - 1;

    std::string_view exponentText = number.substr(std::min(exponentAt + 1, number.size()));
    if (exponentText.starts_with('+'))
        exponentText.remove_prefix(1);
    long long exponent = 0;
    const auto [end, error] = std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (error == std::errc::result_out_of_range)
        exponent = exponentText.starts_with('-') ? -kFar : kFar;
    return std::clamp(magnitude, -kFar, kFar) + std::clamp(exponent, -kFar, kFar);
}

/// A decimal number beyond the range of a double, which `from_chars` refuses: an infinity of its sign where it lies
/// beyond every finite double, 0 where it lies nearer to zero than the smallest.
bool parseBeyondDouble(std::string_view text, double& value)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    double unused = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), unused);
    if (error != std::errc::result_out_of_range || end != text.data() + text.size())
        return false;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    value = decimalMagnitude(text) <= 0 ? 0.0 : text.starts_with('-') ? -kInfinity : kInfinity;
    return true;
}

bool hasHexPrefix(const wxString& text)
{
    return text.StartsWith("0x") || text.StartsWith("0X");
}

}  // namespace

char decimalSeparator()
{
    return theDecimalSeparator;
}

void setDecimalSeparator(char separator)
{
    theDecimalSeparator = separator;
}

wxString doubleToString(double value)
{
    int decimals = 0;
    for (double scale = 1; decimals < kMaxFileDecimals; ++decimals, scale *= 10) {
        if (std::abs(value - std::round(value * scale) / scale) < 1e-9)
            break;
    }
    return formatFixed(value, decimals, '.');
}

wxString exactDoubleToString(double value)
{
    std::array<char, 32> buffer;
    const char* end = std::to_chars(buffer.begin(), buffer.end(), value).ptr;
    return wxString::FromAscii(buffer.data(), end - buffer.data());
}

wxString exactFloatToString(float value)
{
    std::array<char, 32> buffer;
    const char* end = std::to_chars(buffer.begin(), buffer.end(), value).ptr;
    return wxString::FromAscii(buffer.data(), end - buffer.data());
}

wxString formatFixed(double value, int decimals, char separator)
{
    std::array<char, kLongestFixedText> buffer;
    char* end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed,
                              std::clamp(decimals, 0, kMaxFixedDecimals))
                    .ptr;
    std::replace(buffer.data(), end, '.', separator);
    return wxString::FromAscii(buffer.data(), end - buffer.data());
}

wxString formatRounded(double value, int decimals, char separator)
{
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    std::array<char, kLongestFixedText + kMaxFixedDecimals + 2> buffer;
    const auto [end, error] = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed);
    if (error != std::errc() || !std::isfinite(value))
        return formatFixed(value, decimals, separator);

    const bool negative = buffer[0] == '-';
    std::string digits(buffer.begin() + (negative ? 1 : 0), end);
    if (digits.find('.') == std::string::npos)
        digits += '.';
    const std::size_t firstDropped = digits.find('.') + 1 + decimals;
    digits.resize(std::max(digits.size(), firstDropped + 1), '0');
    bool carry = digits[firstDropped] >= '5';
    digits.resize(firstDropped);
    for (std::size_t position = firstDropped; carry && position-- > 0;) {
        if (digits[position] == '.')
            continue;
        carry = digits[position] == '9';
        digits[position] = carry ? '0' : static_cast<char>(digits[position] + 1);
    }
    if (carry)
        digits.insert(digits.begin(), '1');
    if (digits.back() == '.')
        digits.pop_back();
    std::replace(digits.begin(), digits.end(), '.', separator);
    if (negative && digits.find_first_not_of(std::string("0") + separator) != std::string::npos)
        digits.insert(digits.begin(), '-');
    return wxString::FromAscii(digits.data(), digits.size());
}

wxString formatKeepingDecimals(double value, int leastDecimals, char separator)
{
    constexpr double kLargestShare = 1e-6;  // of the value, that the text may be away from it
    if (value == 0)
        value = 0;  // never "-0.00"
    const wxString shortest = doubleToString(value);
    if (std::isfinite(value) && std::abs(stringToFiniteDouble(shortest, 0) - value) > kLargestShare * std::abs(value)) {
        std::string exact = toUtf8(exactDoubleToString(value));
        std::replace(exact.begin(), exact.end(), '.', separator);
        return wxString::FromAscii(exact.data(), exact.size());
    }
    const int point = shortest.Find('.');
    const int decimals = point == wxNOT_FOUND ? 0 : static_cast<int>(shortest.length()) - point - 1;
    return formatFixed(value, std::max(decimals, leastDecimals), separator);
}

wxString formatImpliedDecimals(int value, int decimals)
{
    constexpr std::array kScales{1.0, 10.0, 100.0, 1000.0};
    decimals = std::clamp(decimals, 0, 3);
    return formatFixed(value / kScales[decimals], decimals);
}

wxString intToString(std::int64_t value)
{
    return wxString::FromAscii(std::to_string(value).c_str());
}

wxString boolToString(bool value)
{
    return value ? "1" : "0";
}

bool parseDouble(const wxString& text, double& value)
{
    return parseReal(text, value, theDecimalSeparator);
}

bool parseFloat(const wxString& text, float& value)
{
    double wide = 0;
    if (!parseDouble(text, wide))
        return false;
    value = static_cast<float>(wide);
    return true;
}

bool parseFiniteDouble(const wxString& text, double& value)
{
    double parsed = 0;
    if (!parseReal(text, parsed, ',') || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool parseTypedDouble(const wxString& text, double& value)
{
    if (parseFiniteDouble(text, value))
        return true;
    std::string bytes = toUtf8(text);
    std::replace(bytes.begin(), bytes.end(), ',', '.');
    return parseBeyondDouble(bytes, value);
}

bool parseInt(const wxString& text, int& value)
{
    return parseWhole(toUtf8(text), value, 10);
}

bool parseBool(const wxString& text, bool& value)
{
    if (text != "0" && text != "1")
        return false;
    value = text == "1";
    return true;
}

double stringToDouble(const wxString& text, double fallback)
{
    double value = 0;
    return parseDouble(text, value) ? value : fallback;
}

double stringToFiniteDouble(const wxString& text, double fallback)
{
    double value = 0;
    return parseFiniteDouble(text, value) ? value : fallback;
}

float stringToFloat(const wxString& text, float fallback)
{
    float value = 0;
    return parseFloat(text, value) ? value : fallback;
}

bool stringToBool(const wxString& text, bool fallback)
{
    bool value = false;
    return parseBool(text, value) ? value : fallback;
}

int stringToInt(const wxString& text, int fallback)
{
    int value = 0;
    const bool parsed = hasHexPrefix(text) ? parseWhole(toUtf8(text.Mid(2)), value, 16) : parseInt(text, value);
    return parsed ? value : fallback;
}

std::uint32_t parseColourText(const wxString& text, std::uint32_t fallback, bool ignoreAlpha)
{
    constexpr std::size_t kRgbDigits = 6;
    if (text.empty())
        return fallback;
    std::string digits = toUtf8(text[0] == '#' ? text.Mid(1) : text);
    if (ignoreAlpha || digits.size() <= kRgbDigits)
        digits = digits.substr(0, kRgbDigits) + "FF";
    std::uint32_t colour = 0;
    return parseWhole(digits, colour, 16) ? colour : fallback;
}

bool isIntegerText(const wxString& text)
{
    if (text.length() > 2 && hasHexPrefix(text))
        return std::all_of(text.begin() + 2, text.end(), [](wxUniChar digit) { return hexDigitValue(digit) >= 0; });
    return isDigitText(text);
}

int parseIntegerText(const wxString& text)
{
    const bool isHex = text.length() > 2 && hasHexPrefix(text);
    return clampToInt(std::strtoll(toUtf8(isHex ? text.Mid(2) : text).c_str(), nullptr, isHex ? 16 : 10));
}

bool isDigitText(const wxString& text)
{
    return std::all_of(text.begin(), text.end(), [](wxUniChar digit) { return digit >= '0' && digit <= '9'; });
}

int hexDigitValue(wxUniChar character)
{
    const char digit = character.IsAscii() ? static_cast<char>(character) : '\0';
    int value = -1;
    std::from_chars(&digit, &digit + 1, value, 16);
    return value;
}
