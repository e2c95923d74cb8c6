// Any bytes as a reference track file, gzipped or plain, and a log timed along what they give.

#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Map/MapView.h"
#include "Support/Sandbox.h"
#include "Support/TestDrives.h"

#include <cstdlib>

#include <wx/init.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox world;
    if (theLapTable.fileCount() == 0) {
        declareDriveChannels();
        addDrive({.laps = 1});
    }
    world.user.messages.clear();
    if (!theReferenceTrack.load(world.write("in.vdxreftrack", eByteSpan(data, size))))
        return 0;

    theLapTable.rebuildSectionTimes();
    eMapView map;
    map.width = map.height = 500;
    map.fitToTrack(20);
    theReferenceTrack.splitSegment(0);
    theReferenceTrack.joinWithNext(1);

    eReferenceTrack again;
    const wxString copy = world.path("out.vdxreftrack");
    if (!(map.zoom > 0) || !theReferenceTrack.save(copy) || !again.load(copy) || again != theReferenceTrack)
        std::abort();
    return 0;
}
