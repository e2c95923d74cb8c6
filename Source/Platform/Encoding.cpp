#include "Platform/Encoding.h"

#include <clocale>
#include <string_view>

#include <langinfo.h>
#include <wx/strconv.h>

void useUtf8()
{
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");

    // A name that is not valid UTF-8 survives the way to a wxString and back.
    static wxMBConvUTF8 fileNames(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    wxConvFileName = &fileNames;
}
