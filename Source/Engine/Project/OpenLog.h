// Opening and unloading logs, with all the follow-up work in its fixed order.
#pragma once

#include <wx/string.h>

/// What follows the reader depends on who asks.
enum class eLogUse {
    Command,  ///< The user opens it: everything follows.
    Project,  ///< Channel settings and side file. The project loader sees to the track, the videos and the reports.
    Batch,    ///< Nothing follows: the result depends on the log and the maths alone.
};

struct eOpenLogResult {
    bool opened = false;
    wxString error;  ///< for the user, who has not been told

    explicit operator bool() const { return opened; }
};

/// Loads the log behind those already loaded. One that is loaded already, comes from another kind of device or cannot
/// be read changes nothing.
[[nodiscard]] eOpenLogResult openLog(const wxString& path, eLogUse use = eLogUse::Command);

/// In a circuit project with that option on, gives the first log a reference track that its laps follow.
void generateTrackIfWanted();

/// Drops every log with its laps, exclusions and bookmarks, and writes no side file. The command that clears the logs
/// is `eProjectManager::clearLogs`.
void unloadLogs();

/// The loaded logs for the status bar: "a.vdxlog, b.vdxlog". It changes with `eChange::Project`.
[[nodiscard]] wxString logNamesText();
