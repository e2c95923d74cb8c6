// Where the graph log's cursor lies in a scatter plot, and where it has been during playback.
#pragma once

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Analysis/ScatterSettings.h"

#include <deque>

/// The raw values at one tick. None without a cursor, or where a channel has no sample.
struct eScatterReadout {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> colour;

    bool operator==(const eScatterReadout&) const = default;
};

struct eScatterCursor {
    eScatterReadout base;
    eScatterReadout compared;

    /// The newest last. While playing it has `traceLength` slots, the first of which may still be empty.
    std::deque<eScatterReadout> trace;

    /// One beat. Playback lengthens the trace, and its end removes it.
    void update(const eScatterSettings& settings, const eCursorTicks& ticks, bool playing);

    bool operator==(const eScatterCursor&) const = default;
};
