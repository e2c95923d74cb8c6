// Makes a track of straights and turns from the positions of one lap.
#pragma once

#include "Engine/Track/TrackShape.h"

#include <span>

struct eTurnRules {
    float lateralG = 0.3F;     ///< above this the car is in a turn
    float minStraight = 80.F;  ///< metres; a shorter straight joins its neighbours

    bool operator==(const eTurnRules&) const = default;
};

/// Ticks from the start of a lap to the start of the next.
struct eTickRange {
    int startTick = 0;
    int endTick = 0;
};

/// The track driven between the two ticks, in three sectors; none when there is too little GPS. Fixes around the
/// range, where there are any, make its ends as exact as the rest. The other laps of the same fixes that went the
/// same way are averaged in, by the share of the lap driven: the jitter that each lap's smoothing leaves in the
/// corners falls with the square root of their number, and with it the error of the track's length.
[[nodiscard]] std::optional<eTrackShape> generateTrack(std::span<const eGpsFix> fixes, int startTick, int endTick,
                                                       const eTurnRules& rules,
                                                       std::span<const eTickRange> otherLaps = {});
