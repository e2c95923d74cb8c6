// Logs of a simulated car, as its display unit would record them. CarLogger.cpp lists the channels.
#pragma once

#include "Engine/Base/ProjectType.h"
#include "Support/Logs/PacketLogWriter.h"

/// Degrees.
struct eSimulatedPosition {
    double latitude = 0;
    double longitude = 0;
};

struct eSimulation {
    /// A circuit run has an out lap, `laps` laps of about 75 s and an in lap. A rally stage (2 min), a drag run and a
    /// dyno pull have a start and a finish line, between which "vdx.track.lap" is 1.
    eProjectType type = eProjectType::Circuit;
    int laps = 3;
    std::uint32_t seed = 1;                       ///< varies the driving and the noise, never the course
    eSimulatedPosition origin{47.3125, 15.0625};  ///< where the course begins
    eFrameForm form = eFrameForm::Listed;
    bool gzipped = false;
    bool auxiliaryChannels = false;  ///< about 140 more, which make a frame as full as a works team's
    bool deviceVariables = false;    ///< the display unit's settings and warnings, in its group "Elements"
};

/// What really happened, to compare an analysis with.
struct eSimulatedRun {
    struct eCrossing {
        double time = 0;  ///< s
        int tick = 0;     ///< the first at which "vdx.track.lap" shows it
        eSimulatedPosition position;
    };

    wxString path;
    int tickCount = 0;
    std::size_t plainBytes = 0;  ///< the file's size without compression
    double courseLength = 0;     ///< m
    double distance = 0;         ///< m, as the wheels turned
    std::vector<eCrossing> crossings;
};

/// The same simulation always gives the same file. Throws when it cannot be written.
eSimulatedRun writeSimulatedLog(const wxString& path, const eSimulation& simulation = {});
