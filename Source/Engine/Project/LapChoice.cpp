#include "Engine/Project/LapChoice.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Store/LogStore.h"

namespace {

/// Both stay chosen when something else, such as a lap edit, ends their comparison. The compared lap then counts as
/// not chosen.
bool isComparedLapChosen()
{
    return theLogStore.comparedLapChosen && (theLogStore.lapComparisonActive || !theLogStore.baseLapChosen);
}

}  // namespace

bool lapHasRole(int lap, eLapRole role)
{
    return role == eLapRole::Base ? theLogStore.baseLapChosen && theLogStore.baseLap == lap
                                  : isComparedLapChosen() && theLogStore.comparedLap == lap;
}

void toggleLapRole(int lap, eLapRole role)
{
    eLogStore& store = theLogStore;
    if (!store.isLap(lap))
        return;
    const bool choose = !lapHasRole(lap, role);
    store.comparedLapChosen = isComparedLapChosen();
    store.endLapComparison();
    (role == eLapRole::Base ? store.baseLap : store.comparedLap) = lap;
    (role == eLapRole::Base ? store.baseLapChosen : store.comparedLapChosen) = choose;

    if (store.baseLapChosen && store.comparedLapChosen && store.isLap(store.baseLap) &&
        store.isLap(store.comparedLap)) {
        store.compareLaps(store.baseLap, store.comparedLap, store.xAxisMode, store.normalizeDistance,
                          store.speedSource);
        theBroadcast.send(eChange::Store);  // the time slip has new samples
    }
    refreshAllViews();
}

void leaveLapComparison()
{
    if (theLogStore.lapComparisonActive) {
        theLogStore.endLapComparison();
        theLogStore.comparedLapChosen = false;
        refreshAllViews();
    }
}

void toggleExclusion(eExclusionKind kind, int index)
{
    if (theExcludedRanges.contains(kind, index))
        theExcludedRanges.include(kind, index);
    else
        theExcludedRanges.exclude(kind, index);
    refreshAllViews();
}
