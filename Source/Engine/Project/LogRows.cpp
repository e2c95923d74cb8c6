#include "Engine/Project/LogRows.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/LapTimeText.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"

#include <wx/filefn.h>

namespace {

wxString timeText(int ticks)
{
    return formatLapTimeMs(static_cast<unsigned>(std::max(ticks, 0)) * kMillisecondsPerTick);
}

wxString lapNumberText(int lap)
{
    return intToString(theLogStore.lapNumberOfLap(lap) + 1);
}

void appendRowsOfLog(std::vector<eLogRow>& rows, int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    const std::optional<eBestLap> best = theLapTable.bestLapOfFile(file);
    const auto append = [&](eLogRowKind kind, int lap, const wxString& label, int ticks) {
        if (kind != eLogRowKind::Lap && ticks <= 0)
            return;
        eLogRow row{kind, file, lap, log.path, label, timeText(ticks), best && best->lap == lap};
        const auto [exclusionKind, index] = *row.exclusion();
        row.isExcluded = theExcludedRanges.contains(exclusionKind, index);
        rows.push_back(row);
    };

    rows.push_back({.file = file, .path = log.path, .label = logLetter(file) + ": " + log.fileName()});
    const int first = theLogStore.firstLapOfFile(file);
    const int end = first + theLogStore.lapCountOfFile(file);
    const int outLapEnd = first < end ? theLogStore.laps[first].startTick : log.span.endTick;
    append(eLogRowKind::OutLap, -1, "Out lap", outLapEnd - log.span.startTick);
    for (int lap = first; lap < end; ++lap)
        append(eLogRowKind::Lap, lap, "Lap " + lapNumberText(lap), theLogStore.laps[lap].duration());
    if (first < end)
        append(eLogRowKind::InLap, -1, "In lap", log.span.endTick - theLogStore.laps[end - 1].endTick);
}

wxString lapTextAt(int tick, int file)
{
    if (const int lap = theLogStore.lapIndexAt(tick); lap >= 0)
        return lapNumberText(lap);
    const int next = theLogStore.firstLapEndingAfter(tick);
    if (next == theLogStore.firstLapOfFile(file))
        return "Out";
    return next == theLogStore.firstLapOfFile(file + 1) ? "In" : "";
}

}  // namespace

std::optional<std::pair<eExclusionKind, int>> eLogRow::exclusion() const
{
    switch (kind) {
    case eLogRowKind::OutLap: return std::pair(eExclusionKind::OutLap, file);
    case eLogRowKind::Lap: return std::pair(eExclusionKind::Lap, lap);
    case eLogRowKind::InLap: return std::pair(eExclusionKind::InLap, file);
    default: return std::nullopt;
    }
}

std::vector<eLogRow> listLogRows()
{
    std::vector<eLogRow> rows;
    for (int file = 0; file < theLogStore.fileCount(); ++file)
        appendRowsOfLog(rows, file);
    for (const eUnloadedLog& log : theProjectManager.unloadedLogs()) {
        rows.push_back({.kind = eLogRowKind::UnloadedLog,
                        .path = log.path,
                        .label = wxFileNameFromPath(log.path) + " (not loaded)"});
    }
    return rows;
}

std::vector<eBookmarkRow> listBookmarkRows()
{
    const std::vector<eBookmark>& bookmarks = theLogStore.bookmarks();
    std::vector<eBookmarkRow> rows;
    for (const eBookmark& bookmark : bookmarks) {
        eBookmarkRow row{.index = static_cast<int>(rows.size()), .duration = timeText(bookmark.end - bookmark.start)};
        if (const int file = theLogStore.fileIndexAt(bookmark.start); file >= 0) {
            row.log = logLetter(file);
            row.lap = lapTextAt(bookmark.start, file);
            row.time = timeText(bookmark.start - theLogStore.loadedFiles[file].span.startTick);
        }
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const eBookmarkRow& a, const eBookmarkRow& b) {
        return bookmarks[a.index].start < bookmarks[b.index].start;
    });
    return rows;
}
