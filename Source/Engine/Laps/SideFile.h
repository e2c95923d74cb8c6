// What the user has added to a log (bookmarks, how it is cut into laps, which of them are excluded) lies in a small
// XML file beside it, since a device's log is never rewritten.
#pragma once

#include <wx/string.h>

/// The log's path with the extension "tmdata".
[[nodiscard]] wxString sideFilePath(const wxString& logPath);

/// Writes the side file of loaded log number `file` beside `logPath`, unless the file holds exactly that already. A
/// failure is shown to the user, except where nothing is lost: there was no file, or one that could not be read, and
/// the log is as it was loaded.
bool saveMetadata(const wxString& logPath, int file);

/// Applies the side file beside `logPath` to loaded log number `file`, right after that was loaded, and refreshes
/// the views. A missing or malformed file gives false and changes nothing; one that is there and cannot be read, or is
/// XML of another kind, is told at once and set aside as ".unread", or, where its folder cannot be written (or it is a
/// folder), left alone until the log changes.
bool loadMetadata(const wxString& logPath, int file);
