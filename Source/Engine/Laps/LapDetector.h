// Cuts logs into laps, stages or runs: by the device's counter, by the user's lines, or by the project's own rule.
#pragma once

#include "Engine/Track/Plane.h"

#include <vector>

struct eLogFileSpan;
struct eLogLines;
struct eSwapShifts;

/// In place of a line's point.
inline constexpr ePlanePoint kNoLinePoint = {65535.0, 65535.0};
inline constexpr int kDefaultLineWidth = 20;

/// The user's start line, a rally's finish line, and where the logs cross them. A line passes through its point,
/// square to a log's first passage, and counts in the direction of the first passage in all loaded logs.
/// A value: `theLapDetector = {}` forgets everything.
class eLapDetector {
public:
    ePlanePoint startPoint = kNoLinePoint;  ///< Mercator
    ePlanePoint finishPoint = kNoLinePoint;
    int lineWidth = kDefaultLineWidth;  ///< true metres
    std::vector<int> userLapStarts;     ///< ticks, rising
    std::vector<int> userLapEnds;       ///< of the finish line

    [[nodiscard]] eLogLines lines() const;
    [[nodiscard]] bool hasUserLapStarts() const { return !userLapStarts.empty(); }

    /// How many lap starts lie at or before the frame, as a device's counter would show it.
    [[nodiscard]] int lapIndexAt(int frame) const;

    /// Replace the crossings of the log between the ticks.
    void detectCrossings(int startTick, int endTick);
    void detectCrossingsTwoLines(int startTick, int endTick);

    /// Makes the laps of all logs anew from the lines, which the reference track's ends can replace first. A log
    /// that gives no lap that way gets those it would have without a line. Ends in `recountLaps`.
    void detectLaps(bool fromReferenceTrack = false);

    /// The same for lines that came with one log: of the others, those keep their laps that were edited by hand or
    /// do not cross the lines. The log keeps the lines even when they give it no lap.
    void detectLapsForLinesOf(int file);

    /// After the store has done the same, with what it returned.
    void onFilesSwapped(int file, const eSwapShifts& shifts);
    void onFileRemoved(int startTick, int endTick, int distance);

    bool operator==(const eLapDetector&) const = default;

private:
    [[nodiscard]] std::vector<int> crossingsOf(ePlanePoint point, const eLogFileSpan& log) const;
};

extern eLapDetector theLapDetector;

/// Whether the project's laps are laps of a circuit, each starting where the last one ended.
[[nodiscard]] bool isLappedProject();

/// Finds the line crossings and the laps of the log that has just been read. `eLapTable::appendFile` must follow.
void detectLapsForDesktop(int startTick, int endTick);

/// Gives one log the laps it has without a line. `recountLaps` must follow.
void detectDeviceLapsOfFile(int file);

/// Gives all logs the laps they have without a line, and forgets the crossings. Ends in `recountLaps`.
void detectDeviceLaps();
