// Makes a track of straights and turns from the positions of one lap.
#pragma once

#include "Engine/Track/TrackShape.h"

#include <span>

struct eTurnRules {
    float lateralG = 0.3F;     ///< above this the car is in a turn
    float minStraight = 80.F;  ///< metres; a shorter straight joins its neighbours

    bool operator==(const eTurnRules&) const = default;
};

/// The track driven between the two ticks, in three sectors; none when there is too little GPS. Fixes around the
/// range, where there are any, make its ends as exact as the rest.
[[nodiscard]] std::optional<eTrackShape> generateTrack(std::span<const eGpsFix> fixes, int startTick, int endTick,
                                                       const eTurnRules& rules);
