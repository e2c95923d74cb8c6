// What the log manager and the bookmark overview list.
#pragma once

#include "Engine/Laps/ExcludedRanges.h"

#include <optional>

#include <wx/string.h>

enum class eLogRowKind { Log, UnloadedLog, OutLap, Lap, InLap };

struct eLogRow {
    eLogRowKind kind = eLogRowKind::Log;
    int file = -1;  ///< in the store; -1 for an unloaded log
    int lap = -1;   ///< in the store
    wxString path;  ///< of its log
    wxString label;
    wxString time;
    bool isBest = false;
    bool isExcluded = false;

    [[nodiscard]] bool isLog() const { return kind == eLogRowKind::Log || kind == eLogRowKind::UnloadedLog; }

    /// The kind and index by which it is excluded; none for a log.
    [[nodiscard]] std::optional<std::pair<eExclusionKind, int>> exclusion() const;
};

/// Each log, followed by its out lap, laps and in lap; then the logs that could not be loaded. An out lap or in lap
/// without length is left out, and a log without laps is all out lap.
[[nodiscard]] std::vector<eLogRow> listLogRows();

struct eBookmarkRow {
    int index = 0;  ///< in the store
    wxString log;   ///< its letter
    wxString lap;   ///< the number, "Out" or "In"; empty between two laps
    wxString time;  ///< since its log began
    wxString duration;
};

/// In the order of time.
[[nodiscard]] std::vector<eBookmarkRow> listBookmarkRows();
