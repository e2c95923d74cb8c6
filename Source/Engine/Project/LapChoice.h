// The log manager's toggles: the base lap, the compared lap and the exclusions. Each ends in a broadcast.
#pragma once

#include "Engine/Laps/ExcludedRanges.h"

enum class eLapRole { Base, Compared };

[[nodiscard]] bool lapHasRole(int lap, eLapRole role);

/// Gives the lap the role, or takes it away if it has it. The comparison lasts while both roles are given.
void toggleLapRole(int lap, eLapRole role);

/// The base lap stays chosen. Does nothing without a comparison.
void leaveLapComparison();

void toggleExclusion(eExclusionKind kind, int index);
