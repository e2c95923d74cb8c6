#include "Engine/Analysis/OverlaySettings.h"

#include "Engine/Store/LogStore.h"

eOverlayLaps eOverlayLaps::current()
{
    const eLogStore& store = theLogStore;
    eOverlayLaps laps{.base = store.isLap(store.baseLap) ? store.baseLap : 0, .baseChosen = store.baseLapChosen};
    if (store.lapComparisonActive && store.isLap(store.comparedLap))
        laps.compared = store.comparedLap;
    return laps;
}
