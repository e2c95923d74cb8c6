// What the program's arguments ask for.
#pragma once

#include "Engine/Export/BatchCsvExport.h"

#include <vector>

#include <wx/string.h>

/// "-csv-export", its configuration file, and the arguments after that up to the next one that begins with "-".
using eCsvExportRequest = eCsvExportJob;

struct eCommandLine {
    bool developer = false;        ///< "-dev"
    bool compressionTest = false;  ///< "-c"
    bool logTester = false;        ///< "-logtest" or "-logtester"
    bool csvExport = false;        ///< also set by a "-csv-export" with nothing after it
    std::vector<eCsvExportRequest> csvRequests;

    // Only the first argument can name either. They are absolute, since the working folder moves at start-up.
    wxString projectPath;
    wxString archivePath;
};

/// `arguments` are those after the program's name. Unknown ones are ignored.
[[nodiscard]] eCommandLine parseCommandLine(const std::vector<wxString>& arguments);
