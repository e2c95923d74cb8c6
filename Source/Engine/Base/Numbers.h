// Numbers, booleans and colours as text. These rules are the number format of all the program's files.
#pragma once

#include <cstdint>

#include <wx/string.h>

/// The user's decimal separator, '.' or ','. Start-up sets it from the locale; nothing here reads the locale.
[[nodiscard]] char decimalSeparator();
void setDecimalSeparator(char separator);

/// The fewest decimals, at most nine, that give the value back within 1e-9; always with ".".
[[nodiscard]] wxString doubleToString(double value);

/// The shortest text that reads back as exactly this value; always with ".", perhaps with an exponent.
[[nodiscard]] wxString exactDoubleToString(double value);

/// The same for a float: the shortest text that reads back, as a double taken to a float, as exactly this value.
[[nodiscard]] wxString exactFloatToString(float value);

/// A fixed number of decimals, with the user's separator or the given one.
[[nodiscard]] wxString formatFixed(double value, int decimals, char separator = decimalSeparator());

/// The same, with halves rounded away from zero as a reader rounds the value's shortest text (1.045 to 1.05, which
/// the nearest double, 1.04499..., would not give), and never "-0".
[[nodiscard]] wxString formatRounded(double value, int decimals, char separator = decimalSeparator());

/// At least `leastDecimals` decimals, and more, up to nine, where the value has them: a limit of 0.125 is not
/// "0.12". A value that nine decimals would show as another one, as 1.5e-10, is its shortest exact text.
[[nodiscard]] wxString formatKeepingDecimals(double value, int leastDecimals, char separator = decimalSeparator());

/// An integer that stands for value / 10^decimals, with 0 to 3 decimals.
[[nodiscard]] wxString formatImpliedDecimals(int value, int decimals);

[[nodiscard]] wxString intToString(std::int64_t value);
[[nodiscard]] wxString boolToString(bool value);

/// Reads the whole text as a real, with "." or the user's separator. On failure `value` is untouched.
/// "inf" and "nan" are reals: callers that cannot use them check.
[[nodiscard]] bool parseDouble(const wxString& text, double& value);
[[nodiscard]] bool parseFloat(const wxString& text, float& value);

/// Like `parseDouble`, but takes "." and "," under every locale, and only finite values.
[[nodiscard]] bool parseFiniteDouble(const wxString& text, double& value);

/// Like `parseFiniteDouble`, for a number that a user typed: one beyond every finite double (1e309) reads as an
/// infinity of its sign, which no limits take, and one nearer to zero than the smallest (1e-400) as 0. Files keep
/// to `parseFiniteDouble`, which refuses both.
[[nodiscard]] bool parseTypedDouble(const wxString& text, double& value);

/// Reads the whole text as a decimal 32-bit integer.
[[nodiscard]] bool parseInt(const wxString& text, int& value);

/// Takes exactly "0" and "1".
[[nodiscard]] bool parseBool(const wxString& text, bool& value);

[[nodiscard]] double stringToDouble(const wxString& text, double fallback);
[[nodiscard]] double stringToFiniteDouble(const wxString& text, double fallback);
[[nodiscard]] float stringToFloat(const wxString& text, float fallback);
[[nodiscard]] bool stringToBool(const wxString& text, bool fallback);

/// Decimal, or hexadecimal after "0x" or "0X"; the fallback unless the whole text is a signed 32-bit number.
[[nodiscard]] int stringToInt(const wxString& text, int fallback);

/// "RRGGBB" or "RRGGBBAA", with or without "#", as 0xRRGGBBAA.
[[nodiscard]] std::uint32_t parseColourText(const wxString& text, std::uint32_t fallback, bool ignoreAlpha);

/// Decimal digits, or "0x" and hexadecimal digits, without a sign. The empty text counts.
[[nodiscard]] bool isIntegerText(const wxString& text);

/// Reads as far as the text is a decimal or "0x" number, saturating at 32 bits; 0 without digits.
[[nodiscard]] int parseIntegerText(const wxString& text);

/// Decimal digits only. The empty text counts.
[[nodiscard]] bool isDigitText(const wxString& text);

/// 0..15, or -1 for any other character.
[[nodiscard]] int hexDigitValue(wxUniChar character);
