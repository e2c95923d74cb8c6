// Where the program's own files and the user's files lie.
#pragma once

#include <wx/string.h>

/// The folder of the running program's file.
[[nodiscard]] wxString programFolder();

/// The folder that holds Xml/, Resources/ and HELP/: the program's own, or ../share/tracemill beside an installed
/// program; or `relative` within it.
[[nodiscard]] wxString dataPath(const wxString& relative = {});

/// Reads the data from another folder than the program's; an empty text restores that one.
void setDataPath(const wxString& folder);

/// "TRACEMILL" in the XDG Documents folder, else in the home folder, or `relative` within it. Follows the
/// environment at each call and creates nothing: whoever writes there calls `ensureFolder` first.
[[nodiscard]] wxString userPath(const wxString& relative = {});

/// Joins with exactly one separator. Either side may be empty.
[[nodiscard]] wxString joinPath(const wxString& folder, const wxString& name);

/// Creates the folder and its parents; true when it exists afterwards.
bool ensureFolder(const wxString& folder);
