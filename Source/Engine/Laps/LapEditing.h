// Changing laps by hand, and going back to how they were.
#pragma once

#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LapComparisonState.h"
#include "Engine/Store/LogLap.h"

/// The `lapNumber` of a lap that was inserted by hand.
inline constexpr int kInsertedLapNumber = 255;

// Each edit marks the log's laps as edited, ends the lap comparison and ends in `recountLaps`. It gives false and
// changes nothing where a lap would become empty, leave its log or overlap another.

/// Splits the lap that holds the tick. Outside the laps, the new one runs up to the next lap or the log's end; only
/// in a circuit's in lap it runs from the last lap up to the tick.
bool insertLapStart(int tick);

/// A neighbour that touches the lap there follows.
bool moveLapStart(int lap, int tick);
bool moveLapEnd(int lap, int tick);

/// The lap joins a neighbour that touches it there, or else is no lap any more.
bool deleteLapStart(int lap);
bool deleteLapEnd(int lap);

/// Puts these laps, which must lie in the log in order, in the place of a log's. `recountLaps` must follow.
void replaceLapsOfFile(int file, std::vector<eLogLap> laps, eLapSource source);

/// After the user has made a new reference track: includes all laps again and times them along it.
void acceptEditedTrack();

/// Laps, lines, exclusions, section times, reference track and lap comparison as they were when it was made. Good
/// for as long as the same logs are loaded.
class eLapSnapshot {
public:
    eLapSnapshot();

    /// Ends in `refreshAllViews`.
    void restore() const;

private:
    struct Log {
        eLapSource source;
        std::optional<eLogLines> lines;
        int firstLapNumber;
    };

    std::vector<eLogLap> m_laps;
    std::vector<Log> m_logs;
    eLapComparisonState m_comparison;
    eLapDetector m_detector = theLapDetector;
    eExcludedRanges m_exclusions = theExcludedRanges;
    eLapTable m_table = theLapTable;
    eReferenceTrack m_track = theReferenceTrack;
    int m_selectedSegment = theSelectedSegment;
};
