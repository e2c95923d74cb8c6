#include "Engine/Laps/LogOrder.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/SatelliteTracksManager.h"
#include "Engine/Store/LogStore.h"

namespace {

void announceNewOrder()
{
    theSatelliteTracksManager.findAndSetTrack(0);
    theBroadcast.send(eChange::Store);
    refreshAllViews();
}

}  // namespace

void removeLogWithLaps(int file)
{
    const eLogFileSpan removed = theLogStore.loadedFiles[file].span;
    const int distance = theLogStore.removeLogFile(file);
    theExcludedRanges.onFileRemoved(file, removed.startTick, removed.endTick, distance);
    theLapDetector.onFileRemoved(removed.startTick, removed.endTick, distance);
    theLapTable.removeFile(file);
    announceNewOrder();
}

void swapLogsWithLaps(int file)
{
    const eSwapShifts shifts = theLogStore.swapLogFileWithNext(file);
    theExcludedRanges.onFilesSwapped(file, shifts);
    theLapDetector.onFilesSwapped(file, shifts);
    theLapTable.swapFileWithNext(file);
    announceNewOrder();
}

void clearLapModel()
{
    theLapDetector = {};
    theExcludedRanges.clear();
    theLapTable.clearFiles();
    theSatelliteTracksManager.clearTrack();
}

int shiftAfterSwap(int tick, int file, const eSwapShifts& shifts)
{
    const auto layIn = [tick](int movedFile, int shift) {
        const eLogFileSpan& log = theLogStore.loadedFiles[movedFile].span;
        return tick >= log.startTick - shift && tick <= log.endTick - shift;
    };
    if (layIn(file + 1, shifts.first))
        return shifts.first;
    return layIn(file, shifts.second) ? shifts.second : 0;
}
