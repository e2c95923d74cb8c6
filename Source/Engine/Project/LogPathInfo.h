// The parts of a log's path. Teams file their logs as race/stint/log, and reuse log names from stint to stint.
#pragma once

#include <wx/string.h>

struct eLogPathInfo {
    wxString logName = "LOG";  ///< the file name without its extension
    wxString stint = "STINT";  ///< the name of its folder
    wxString race = "RACE";    ///< the name of the folder above
    wxString extension = "XXX";
    wxString fullPath;

    /// Whether both stand for one log, wherever their races are kept.
    [[nodiscard]] bool isSameLog(const eLogPathInfo& other) const;
};

/// A part that the path lacks keeps its default.
[[nodiscard]] eLogPathInfo parseLogPath(const wxString& path);
