// Fields and lines of CSV text.
#pragma once

#include <vector>

#include <wx/string.h>

inline constexpr const char* kCsvLineEnd = "\r\n";

/// Not empty, and without a quotation mark or a line break, which CSV text gives a meaning of their own.
[[nodiscard]] bool isUsableColumnSeparator(const wxString& separator);

/// The text and the separator. Only a text that holds the separator or a line break, or begins with a quote, is put
/// in quotes.
[[nodiscard]] wxString csvField(const wxString& text, const wxString& separator);

/// Takes the first line off the text and returns its fields, empty ones included. The separator at the end of a line
/// begins no further field.
[[nodiscard]] std::vector<wxString> splitCsvLine(wxString& text, wxUniChar separator);
