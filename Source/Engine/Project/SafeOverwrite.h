// Keeps what the user has made from being lost when it is saved, or dropped from memory.
#pragma once

#include <wx/string.h>

/// Writes the side file of one loaded log, or of all. One that is there but unreadable is set aside first. Failures
/// are reported.
bool saveSideFile(int file);
bool saveSideFiles();

/// Asks whether to go on although `what` could not be saved.
[[nodiscard]] bool userAcceptsLoss(const wxString& what = "Bookmarks and lap settings");
