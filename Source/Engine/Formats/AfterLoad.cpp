#include "Engine/Formats/AfterLoad.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Store/LogStore.h"

#include <utility>

namespace {

eAfterLoadSteps* installedSteps = nullptr;

/// A log need not hold the chosen speed channel; another one is then tried, and stays chosen.
void buildDistancesFromAnySpeed()
{
    theLogStore.buildDistanceTable();
    if (theLogStore.hasDistance())
        return;
    theLogStore.speedSource = theLogStore.speedSource == eSpeedSource::Gps ? eSpeedSource::Ecu : eSpeedSource::Gps;
    theLogStore.buildDistanceTable();
}

}  // namespace

eAfterLoadSteps& theAfterLoadSteps()
{
    static eAfterLoadSteps none;
    return installedSteps ? *installedSteps : none;
}

eAfterLoadSteps* setAfterLoadSteps(eAfterLoadSteps* steps)
{
    return std::exchange(installedSteps, steps);
}

void finishLogLoad(eLogFamily family, int startTick, bool append, eProgress* progress)
{
    theLogStore.endLogFile();
    const int endTick = theLogStore.tickCount;
    eAfterLoadSteps& steps = theAfterLoadSteps();

    steps.resolveAliases();
    steps.detectLaps(startTick, endTick);

    if (family == eLogFamily::CompressedRecords) {
        theLogStore.buildDistanceTable();
        steps.fileSpanAdded(startTick, append);
        steps.refreshCameraChannels();
        steps.recomputeMaths(startTick, endTick, append, progress);
        steps.resolveAliases();
    } else {
        steps.recomputeMaths(startTick, endTick, append, progress);
        steps.refreshCameraChannels();
        steps.resolveAliases();
        if (family == eLogFamily::Packets)
            buildDistancesFromAnySpeed();
        else
            theLogStore.buildDistanceTable();
        steps.fileSpanAdded(startTick, append);
    }
    steps.matchCircuit(startTick);

    theBroadcast.send(eChange::ChannelReferences);
    theBroadcast.send(eChange::Store);
}
