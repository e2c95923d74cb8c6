// Decoding, comparing, splitting and padding text.
#pragma once

#include "Engine/Base/Array.h"

#include <span>
#include <string>
#include <string_view>

#include <wx/string.h>

/// Decodes UTF-8; a bad byte becomes U+FFFD. Use this for a literal that is not ASCII, too.
[[nodiscard]] wxString fromUtf8(std::string_view bytes);

/// Decodes the code page of old device texts.
[[nodiscard]] wxString fromWindows1252(std::string_view bytes);

[[nodiscard]] std::string toUtf8(const wxString& text);

/// The whole characters from the start whose UTF-8 form fits into `maxBytes`.
[[nodiscard]] wxString cutToUtf8Bytes(const wxString& text, std::size_t maxBytes);

[[nodiscard]] bool equalsIgnoringCase(const wxString& a, const wxString& b);

/// Natural order: runs of digits compare as numbers ("ch2" before "ch10") and case is ignored. Gives -1, 0 or 1
/// and is a strict weak order. The narrow form sorts bytes from 0x80 before ASCII.
[[nodiscard]] int naturalCompare(std::string_view a, std::string_view b);
[[nodiscard]] int naturalCompareW(const wxString& a, const wxString& b);
[[nodiscard]] int naturalCompareCaseSensitive(std::string_view a, std::string_view b);
[[nodiscard]] int naturalCompareCaseSensitiveW(const wxString& a, const wxString& b);

/// Without ASCII white space at either end.
[[nodiscard]] wxString trimmed(const wxString& text);
[[nodiscard]] std::string_view trimmedBytes(std::string_view text);

/// The trimmed pieces between the separators, empty ones included; none for a blank text.
[[nodiscard]] eArray<wxString> splitString(const wxString& text, wxUniChar separator);

[[nodiscard]] wxString joinStrings(const eArray<wxString>& pieces, const wxString& separator);

/// Filled up with blanks on the right.
[[nodiscard]] wxString padToWidth(const wxString& text, std::size_t width);

/// The text, or its start and its end around "…" when it is longer than `longest` characters: a name or path as a
/// message box can show it.
[[nodiscard]] wxString elidedMiddle(const wxString& text, std::size_t longest = 80);

/// Characters: more than one line of the widest screen shows in its narrowest font.
inline constexpr std::size_t kLongestScreenLine = 2000;

/// The text, or its first characters and "…" where it is longer than `longest`: what a window can show of a text that a
/// file may make millions of characters long, which the toolkit would otherwise measure and lay out whole.
[[nodiscard]] wxString elidedEnd(const wxString& text, std::size_t longest = kLongestScreenLine);

/// Each of the lines after a line break, shortened to `longest` characters as `elidedMiddle` does, and no more of them
/// than a box on the screen can show: a count of the rest stands for them.
[[nodiscard]] wxString listedLines(std::span<const wxString> lines, std::size_t longest = 120);
