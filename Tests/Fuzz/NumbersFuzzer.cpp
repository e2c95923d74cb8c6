// Any bytes as numbers to show and keep: the first two choose the decimals, the separator and a sample's width, the
// rest is read both as text and as the bits of a double and of a float.

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogChannel.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

/// The text read back with either separator; it must be a finite number.
double readBack(const wxString& text)
{
    double value = 0;
    check(parseFiniteDouble(text, value));
    return value;
}

void checkKeepingDecimals(double value, int leastDecimals, char separator)
{
    const wxString text = formatKeepingDecimals(value, leastDecimals, separator);
    if (!std::isfinite(value))
        return;
    check(text.Find(separator == '.' ? ',' : '.') == wxNOT_FOUND);
    const double read = readBack(text);
    check(std::abs(read - value) <= 1e-6 * std::abs(value));
    check(value != 0 || !text.StartsWith("-"));
    // The least decimals are there, unless the value needs an exponent.
    const int point = text.Find(separator);
    if (text.find_first_of("eE") == wxString::npos && leastDecimals > 0)
        check(point != wxNOT_FOUND && static_cast<int>(text.length()) - point - 1 >= leastDecimals);
}

void checkExact(double value)
{
    if (std::isfinite(value)) {
        const double read = readBack(exactDoubleToString(value));
        check(read == value && std::signbit(read) == std::signbit(value));
    }
    const auto narrow = static_cast<float>(value);
    if (std::isfinite(narrow)) {
        const wxString text = exactFloatToString(narrow);
        const auto read = static_cast<float>(readBack(text));
        check(read == narrow && std::signbit(read) == std::signbit(narrow));
        check(text.length() <= 16);
    }
}

void checkRounded(double value, int decimals, char separator)
{
    const wxString text = formatRounded(value, decimals, separator);
    if (!std::isfinite(value))
        return;
    const double read = readBack(text);
    check(!text.StartsWith("-") || read != 0);
    // Within half a step of the last decimal, and a little more for the value's own rounding.
    const double step = std::pow(10.0, -decimals);
    check(std::abs(read - value) <= step / 2 + 1e-15 * std::abs(value) + 1e-300);
}

void checkHexadecimal(int number, int sampleBytes, int leastDigits)
{
    const wxString text = hexadecimalSampleText(number, sampleBytes, leastDigits);
    check(text.StartsWith("0x") && static_cast<int>(text.length()) - 2 >= leastDigits);
    const std::string digits = toUtf8(text.Mid(2));
    check(!digits.empty() && digits.size() <= std::max<std::size_t>(8, leastDigits));
    char* end = nullptr;
    const unsigned long bits = std::strtoul(digits.c_str(), &end, 16);
    check(*end == '\0');
    auto expected = static_cast<std::uint32_t>(number);
    if (sampleBytes == 1 || sampleBytes == 2)
        expected &= (1U << (8 * sampleBytes)) - 1;
    check(bits == expected);
}

void checkValue(double value, int decimals, char separator)
{
    // Callers ask for a few decimals; more than nine are not kept when the value needs its exact text.
    checkKeepingDecimals(value, std::min(decimals, 9), separator);
    checkExact(value);
    checkRounded(value, decimals, separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int decimals = data[0] & 0x0F;
    const char separator = (data[0] & 0x10) != 0 ? ',' : '.';
    const int sampleBytes = data[1] % 5;
    const int leastDigits = data[1] >> 5;
    const std::uint8_t* rest = data + 2;
    const std::size_t length = size - 2;

    double parsed = 0;
    if (parseFiniteDouble(wxString::FromUTF8(reinterpret_cast<const char*>(rest), length), parsed))
        checkValue(parsed, decimals, separator);
    if (length >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, rest, sizeof bits);
        checkValue(bits, decimals, separator);
        float narrow = 0;
        std::memcpy(&narrow, rest, sizeof narrow);
        checkValue(narrow, decimals, separator);
    }
    if (length >= sizeof(int)) {
        int number = 0;
        std::memcpy(&number, rest, sizeof number);
        checkHexadecimal(number, sampleBytes, leastDigits);
    }
    return 0;
}
