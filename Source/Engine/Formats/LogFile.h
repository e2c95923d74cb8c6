// Opens a log of any format, choosing the reader by the file's extension.
#pragma once

#include <wx/string.h>

/// Loads the log into the store, behind the loaded ones or in their place; a file without the extension of a
/// fixed-record log is read as a packet log. On failure `error` holds the text for the user and the loaded logs are as
/// they were.
[[nodiscard]] bool openLogFile(const wxString& path, wxString& error, bool append);
