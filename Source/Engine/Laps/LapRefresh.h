// The lap model's refresh of every view, after its laps, exclusions, comparison or reference track changed.
#pragma once

#include "Engine/Base/Broadcast.h"
#include "Engine/Laps/ExcludedRanges.h"

/// Sends "laps changed" (`eChange::Laps`) and nothing else, then clears `theExclusionResetFlag`.
inline void refreshAllViews()
{
    theBroadcast.send(eChange::Laps);
    theExclusionResetFlag = false;
}
