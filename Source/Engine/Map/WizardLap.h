// Making the reference track from a lap that the user names by its displayed number.
#pragma once

#include "Engine/Track/TrackGenerator.h"

/// Whether a loaded lap has that number, counting on from the first log through all.
[[nodiscard]] bool isWizardLap(int lap);

/// The lap that the track was made from if it is loaded, else the first log's best; 0 for a rally's whole first
/// stage. None when there is nothing to make a track from.
[[nodiscard]] std::optional<int> proposeWizardLap();

/// Replaces the reference track, but not the wizard's values in it. The caller rebuilds the section times. False,
/// and no change, without enough GPS in that lap.
bool generateReferenceTrack(int lap, const eTurnRules& rules);
