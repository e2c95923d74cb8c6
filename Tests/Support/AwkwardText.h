// Random texts of every kind of character that an XML file escapes, may not hold, or cannot encode.
#pragma once

#include <iterator>
#include <random>

#include <wx/string.h>

/// Escaped by the toolkit's writer in text or in attributes, forbidden in XML, encoded in two to four bytes, beyond
/// Unicode, and halves of surrogate pairs.
inline constexpr char32_t kAwkwardCharacters[] = {
    'a',  'Z',  '7',  ' ',  '<',    '>',    '&',     '"',      '\'',   '\t',   '\n',   '\r',   ']',    0x01,
    0x1b, 0x7f, 0x85, 0xe9, 0x20ac, 0xfffd, 0x1f600, 0x10ffff, 0xfffe, 0xffff, 0x0000, 0xd800, 0xdfff, 0x110000};

/// Empty a quarter of the time, else up to `longest` characters.
inline wxString awkwardText(std::mt19937& random, int longest)
{
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    wxString text;
    for (int count = pick(4) == 0 ? 0 : pick(longest + 1); count > 0; --count)
        text += wxUniChar(static_cast<wxUint32>(kAwkwardCharacters[pick(std::ssize(kAwkwardCharacters))]));
    return text;
}
