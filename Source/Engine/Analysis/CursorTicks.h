// Turns the graph log's cursor and selection, which are positions on its x axis, into places on the tick line.
#pragma once

#include "Engine/Analysis/KeptSamples.h"

#include <optional>

struct eCursorTicks {
    std::optional<int> base;      ///< the cursor itself; in the base lap while laps are compared
    std::optional<int> compared;  ///< only while laps are compared

    bool operator==(const eCursorTicks&) const = default;
};

/// The ticks at which the graph log reads its values at that position. One in an excluded frame is left out, unless
/// `keepExcluded`, and so is one past its log's end whose last sample is; a negative position gives none.
[[nodiscard]] eCursorTicks cursorTicksAt(double position, bool keepExcluded = false);

/// The x position at which the graph log shows a tick, which while laps are compared is one of the base lap.
[[nodiscard]] double positionOfTick(int tick);

/// A selection in twentieths of its positions: frames, or steps of 2 m on the distance axis. It covers both ends, in
/// whichever order they come.
[[nodiscard]] eFrameRange selectionSteps(double from, double to);

/// The frames of one of the compared laps that such a selection covers; without one, the whole lap. On the time axis
/// a selection is moved by `offsetTicks`. It ends with the lap, so that one past the lap's end covers `kNoFrames`.
[[nodiscard]] eFrameRange selectedFramesOfLap(int lap, const std::optional<eFrameRange>& steps, int offsetTicks = 0);
