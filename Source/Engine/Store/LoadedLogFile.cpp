#include "Engine/Store/LoadedLogFile.h"

#include <wx/filename.h>

wxString eLoadedLogFile::fileName() const
{
    return wxFileName(path).GetFullName();
}
