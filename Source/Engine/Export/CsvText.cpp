#include "Engine/Export/CsvText.h"

#include <algorithm>

bool isUsableColumnSeparator(const wxString& separator)
{
    return !separator.empty() && separator.find_first_of(wxString("\"") + kCsvLineEnd) == wxString::npos;
}

wxString csvField(const wxString& text, const wxString& separator)
{
    // A reader takes a field that begins with a quote for a quoted one, which would run on past the separators.
    const bool holdsSeparator = !separator.empty() && text.Contains(separator);
    if (!holdsSeparator && !text.StartsWith("\"") && text.find_first_of(kCsvLineEnd) == wxString::npos)
        return text + separator;
    wxString doubled = text;
    doubled.Replace("\"", "\"\"");
    return "\"" + doubled + "\"" + separator;
}

namespace {

/// Where the quote at `start` is closed. None unless that is the end of a field: a plain field may begin with a quote.
std::size_t closingQuote(const wxString& text, std::size_t start, wxUniChar separator)
{
    std::size_t quote = text.find('"', start + 1);
    while (quote < text.length() - 1 && text[quote + 1] == '"')
        quote = text.find('"', quote + 2);
    const bool endsField = quote >= text.length() - 1 || text[quote + 1] == separator || text[quote + 1] == '\r';
    return endsField ? quote : wxString::npos;
}

}  // namespace

std::vector<wxString> splitCsvLine(wxString& text, wxUniChar separator)
{
    const wxString fieldEnds = wxString(separator) + '\r';
    std::vector<wxString> fields;
    std::size_t position = 0;
    while (position < text.length() && text[position] != '\r') {
        const std::size_t quote = text[position] == '"' ? closingQuote(text, position, separator) : wxString::npos;
        std::size_t end = quote + 1;
        if (quote != wxString::npos) {
            fields.push_back(text.Mid(position + 1, quote - position - 1));
            fields.back().Replace("\"\"", "\"");
        } else {
            end = std::min(text.find_first_of(fieldEnds, position), text.length());
            fields.push_back(text.Mid(position, end - position));
        }
        position = end < text.length() && text[end] == separator ? end + 1 : end;
    }
    text.erase(0, position + wxStrlen(kCsvLineEnd));
    return fields;
}
