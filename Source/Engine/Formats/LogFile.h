// Opens a log of any format, choosing the reader by the file's extension.
#pragma once

#include <wx/string.h>

/// Whether the extension, in any case, is that of a device log or of a saved log.
[[nodiscard]] bool isLogFile(const wxString& path);

/// Loads the log into the store, behind the loaded ones or in their place; a file of an unknown extension is tried as
/// a packet log. On failure `error` holds the text for the user and the loaded logs are as they were.
[[nodiscard]] bool openLogFile(const wxString& path, wxString& error, bool append);
