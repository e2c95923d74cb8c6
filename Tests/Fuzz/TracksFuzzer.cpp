// Any bytes as the list of circuits with a satellite picture, and a log placed on them.

#include "Engine/Laps/SatelliteTracksManager.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"
#include "Support/TestDrives.h"

#include <cstdlib>

#include <wx/filefn.h>
#include <wx/init.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox world;
    static const bool once = [] {
        declareDriveChannels();
        addDrive({.laps = 1});
        world.write("Data/Resources/Satellite/spa.jpg", "picture");
        setDataPath(world.path("Data"));
        return true;
    }();
    static_cast<void>(once);

    world.write("Data/Resources/Satellite/Tracks.xml", eByteSpan(data, size));
    theSatelliteTracksManager.init();
    for (const eSatelliteTrack& track : theSatelliteTracksManager.tracks()) {
        if (!(track.southWest.latitude < track.northEast.latitude) ||
            !(track.southWest.longitude < track.northEast.longitude) || !wxFileExists(track.imagePath))
            std::abort();
    }
    theSatelliteTracksManager.findAndSetTrack(0);
    if (const eSatelliteTrack* current = theSatelliteTracksManager.currentTrack();
        current && (current < theSatelliteTracksManager.tracks().data() ||
                    current >= theSatelliteTracksManager.tracks().data() + theSatelliteTracksManager.tracks().size()))
        std::abort();
    return 0;
}
