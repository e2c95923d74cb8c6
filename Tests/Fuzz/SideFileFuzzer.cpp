// Any bytes as the side file of the second of two logs.

#include "Engine/Laps/LapEditing.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"
#include "Support/TestDrives.h"

#include <cstdlib>

#include <wx/init.h>

namespace {

eLapSnapshot loadLogs()
{
    declareDriveChannels();
    addDrive({.laps = 1, .speed = 60});
    theReferenceTrack.ensureForLaps();
    addDrive({.laps = 2, .speed = 60});
    theLogStore.loadedFiles.back().header[0] = 1;
    return {};
}

void checkLaps()
{
    int reached = 0;
    for (const eLogLap& lap : theLogStore.laps) {
        if (lap.startTick < reached || lap.duration() <= 0 ||
            !theLapTable.span(lap.fileIndex).holds(lap.startTick, lap.endTick))
            std::abort();
        reached = lap.endTick;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox world;
    static const eLapSnapshot asLoaded = loadLogs();
    asLoaded.restore();
    theLogStore.editBookmarks().clear();

    const wxString log = world.path("run.vdxlog");
    world.write("run.tmdata", eByteSpan(data, size));
    if (!loadMetadata(log, 1))
        return 0;
    checkLaps();

    // What is written can be read, and multiplies nothing.
    const std::size_t bookmarks = theLogStore.bookmarks().size();
    if (!saveMetadata(log, 1) || !loadMetadata(log, 1) || theLogStore.bookmarks().size() != bookmarks)
        std::abort();
    checkLaps();
    return 0;
}
