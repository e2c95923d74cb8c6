// Logs for the tests of the track overlay.
#pragma once

#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"
#include "Support/TestDrives.h"

/// Besides those of a drive, "ecu.time", in seconds with two decimals, and "ecu.other".
inline void declareOverlayChannels(eProjectType type)
{
    theDesktopType = type;
    declareDriveChannels({{.name = "ecu.time", .type = "s32", .unit = "s", .divider = 100}, {.name = "ecu.other"}});
}

/// Three laps of the stadium and its reference track: S1, T1, S2, T2. "ecu.time" counts the seconds of each lap.
inline void addStadiumLaps(double speed = 20)
{
    const eDrive drive{.speed = speed};
    addDrive(drive);
    const double lead = drive.lead / speed;
    fillChannelWith("ecu.time", 25,
                    [&](double seconds) { return std::fmod(seconds - lead + drive.lapSeconds(), drive.lapSeconds()); });
    if (theReferenceTrack.isEmpty())
        theReferenceTrack.ensureForLaps();
}

/// A log with one run from a standstill at 2 s, which the log's end cuts off after that many metres.
inline void addDragRun(double metres, double acceleration)
{
    addSpeedLog(2 + std::sqrt(2 * metres / acceleration), 25,
                [acceleration](double seconds) { return std::max(seconds - 2, 0.0) * acceleration; });
}

inline void chooseLaps(int base, std::optional<int> compared = std::nullopt)
{
    theLogStore.resetLapComparison();
    toggleLapRole(base, eLapRole::Base);
    if (compared)
        toggleLapRole(*compared, eLapRole::Compared);
}
