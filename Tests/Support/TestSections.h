// Laps with given section times, and a reference track to go with them.
#pragma once

#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <numeric>

/// Replaces the logs by two on a track of a straight and two turns, whose first sector ends after the first turn.
/// The seconds are, in log A: (15, 15, 15) excluded, (22, 29, 24), (20, 29.5, 25); in log B, whose lap counter starts
/// at 5: (18, 32, 26), (19.5, 31.5, 25.5).
inline void addTimedLogs()
{
    const std::vector<eFileSectionTimes> durations{
        {{15000, 15000, 15000}, {22000, 29000, 24000}, {20000, 29500, 25000}},
        {{18000, 32000, 26000}, {19500, 31500, 25500}}};
    theDesktopType = eProjectType::Circuit;
    declareChannels({{.name = "ecu.rpm"}, {.name = "ecu.speed", .unit = "km/h"}});

    std::vector<eFileSectionTimes> tables = durations;
    for (eFileSectionTimes& table : tables) {
        std::vector<int> boundaries{0};
        for (std::vector<int>& times : table) {
            std::partial_sum(times.begin(), times.end(), times.begin());
            boundaries.push_back(boundaries.back() + times.back() / kMillisecondsPerTick);
        }
        addTestLog(boundaries.back());
        addTestLaps(boundaries);
    }
    theLogStore.loadedFiles[1].span.firstLapNumber = 5;
    theLapTable.setSectionTimes(tables);
    theExcludedRanges.excludeLap(0);

    std::vector<eTrackPoint> points(4);
    theReferenceTrack.setShape(eTrackShape::make(points,
                                                 {{.lastPoint = 1, .type = eSegmentType::Straight},
                                                  {.lastPoint = 2, .type = eSegmentType::TurnRight},
                                                  {.lastPoint = 3, .type = eSegmentType::TurnLeft}},
                                                 {1, 2})
                                   .value());
}
