// Lets a failed expectation show toolkit strings as text.
#pragma once

#include <ostream>

#include <wx/string.h>

// GoogleTest would otherwise take the string for a container and print its characters' bytes.
inline void PrintTo(const wxString& text, std::ostream* output)
{
    *output << '"' << text.utf8_string() << '"';
}
