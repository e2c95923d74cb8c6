// Where a channel is lowest and highest within a stretch of the graph log's x axis.
#pragma once

#include "Engine/Channels/ChannelId.h"

#include <limits>

struct eChannelExtremes {
    int minRaw = std::numeric_limits<int>::max();
    int minX = 0;
    double minValue = 0;
    int maxRaw = std::numeric_limits<int>::min();
    int maxX = 0;
    double maxValue = 1;

    /// Whether the channel has a value in the stretch.
    [[nodiscard]] bool found() const { return minRaw <= maxRaw; }
};

/// The x coordinate of a tick. It is the tick itself, unless laps are compared: then it counts ticks or distance axis
/// units from the lap's start.
[[nodiscard]] int lapRelativeX(int tick, int lap, bool isComparedLap);

/// Searches the x coordinates from `from` up to `to`, in both laps of a comparison. Of equal values the first counts.
/// A constant channel's extremes lie one raw unit to either side of it.
[[nodiscard]] eChannelExtremes findChannelExtremes(eChannelId id, int from, int to);
