// The laps of the loaded logs as the views see them, with their section times.
#pragma once

#include "Engine/Store/LoadedLogFile.h"

#include <optional>
#include <vector>

/// In place of a time whose boundary was missed or not reached.
inline constexpr int kMissingTime = -1;

/// For each lap of a log, the milliseconds from its start to each section boundary.
using eFileSectionTimes = std::vector<std::vector<int>>;

struct eBestLap {
    int lap = 0;
    int milliseconds = 0;
};

/// Spans and laps themselves lie in the store. A lap is named by its index there, and any index may be asked for.
/// The sections are the reference track's segments, or the drag distances in a drag project; a dyno run has none.
class eLapTable {
public:
    [[nodiscard]] int fileCount() const;
    [[nodiscard]] const eLogFileSpan& span(int file) const;
    [[nodiscard]] int lapCount(int file) const;
    [[nodiscard]] int totalLaps() const;

    /// The sum of lap count and first lap number over the logs.
    [[nodiscard]] int lapRowCount() const;
    [[nodiscard]] int firstLapOfFile(int file) const;
    [[nodiscard]] int lapsBeforeFile(int file) const { return firstLapOfFile(file); }
    [[nodiscard]] bool isFirstLapOfFile(int lap) const;

    /// These give 0 when there is no such lap or log. Labels show a lap's number plus one.
    [[nodiscard]] int fileOfLap(int lap) const;
    [[nodiscard]] int lapNumberOfLap(int lap) const;
    [[nodiscard]] int firstLapNumber() const;
    [[nodiscard]] int lastFileEndStep() const;

    /// "3", or "B3" while several logs are loaded.
    [[nodiscard]] wxString lapLabel(int lap) const;

    /// The fastest lap that is neither excluded nor an unfinished drag run; the earlier of two equal ones.
    [[nodiscard]] std::optional<eBestLap> bestLapOfFile(int file) const;

    [[nodiscard]] bool hasSectionTimes() const { return !m_sectionTimes.empty(); }

    /// Milliseconds from the lap's start to the end of a section, or `kMissingTime`. A section beyond the last reads
    /// the last. 0 when the lap's log has no table.
    [[nodiscard]] int sectionTimeAt(int lap, int section) const;
    [[nodiscard]] int sectorTimeAt(int lap, int sector) const;

    /// The milliseconds from the lap's start to the end of each of its sections; none when the lap missed a boundary
    /// or its log has no table.
    [[nodiscard]] std::vector<int> sectionEnds(int lap) const;

    /// `kMissingTime` when either end is missing.
    [[nodiscard]] int sectionDuration(int lap, int section) const;
    [[nodiscard]] int sectorDuration(int lap, int sector) const;

    /// Times all laps, excludes those that missed a boundary of the track, and calls `refreshAllViews`.
    /// With `theExclusionResetFlag` set, it first includes the laps that the user excluded.
    void rebuildSectionTimes();

    /// After the store's laps have changed: numbers them, lets the exclusions follow, and rebuilds.
    void recountLaps();

    /// After a log has been loaded and its laps detected. Without `append` the exclusions are dropped.
    void appendFile(int startTick, bool append);

    /// Takes times that come from elsewhere, a table for each log.
    void setSectionTimes(std::vector<eFileSectionTimes> tables) { m_sectionTimes = std::move(tables); }

    void clearFiles() { m_sectionTimes.clear(); }
    void removeFile(int file);
    void swapFileWithNext(int file);

private:
    std::vector<eFileSectionTimes> m_sectionTimes;
};

extern eLapTable theLapTable;

/// The laps that a counter, a line, the user or the drag and dyno rules gave. A rally log that is one stage only for
/// want of lines has none.
[[nodiscard]] int countSourceLaps();

/// The track segment in which the base lap is that many ticks after its start, or -1.
[[nodiscard]] int sectionIndexAtLapTime(int ticks);
