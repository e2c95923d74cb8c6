// A log with two laps of known lengths, for tests of the lap comparison.
#pragma once

#include "Engine/Laps/LapTable.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

/// 240 s at 36 km/h: an out lap of 10 s, laps of 1000 m and 1100 m, and an in lap. "ecu.rpm" is ten times the
/// seconds, and "ecu.map" is 50 but for 20 at 1 s and 90 at 1.5 s.
inline void addTwoLapLog()
{
    declareChannels({{.name = "ecu.rpm", .unit = "rpm"},
                     {.name = "ecu.speed", .unit = "km/h"},
                     {.name = "ecu.map", .unit = "kPa"}});
    addTestLog(120'000);
    fillChannelWith("ecu.rpm", 50, [](double seconds) { return 10 * seconds; });
    fillConstantChannel("ecu.speed", 50, 36);
    fillChannelWith("ecu.map", 500, [](double seconds) { return seconds == 1 ? 20 : seconds == 1.5 ? 90 : 50; });
    addTestLaps({5000, 55'000, 110'000});
    theLogStore.speedSource = eSpeedSource::Ecu;
    theLogStore.buildDistanceTable();
}

/// The base lap has sections that end after 20 s, 50 s and 100 s.
inline void compareTwoLaps(eXAxisMode axis)
{
    theLogStore.compareLaps(0, 1, axis, false, eSpeedSource::Ecu);
    theLapTable.setSectionTimes({{{20'000, 50'000, 100'000}, {22'000, 55'000, 110'000}}});
}
