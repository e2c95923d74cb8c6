// The channels that the gauges of both overlay layouts show, for the video pane's tests.
#pragma once

#include "Engine/Laps/ReferenceTrack.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"
#include "Support/TestDrives.h"

#include <cmath>

/// The channels of both layouts, each behind the alias that the gauges ask for, with values of ordinary widths.
struct eGaugeChannelsDeclared {
    eGaugeChannelsDeclared()
    {
        declareDriveChannels({{.name = "ecu.speed", .unit = "km/h"},
                              {.name = "ecu.tps", .unit = "%"},
                              {.name = "ecu.brakePress", .unit = "bar"},
                              {.name = "ecu.rpm", .type = "u16", .unit = "rpm"},
                              {.name = "ecu.gear"},
                              {.name = "ecu.boost", .unit = "bar", .divider = 100},
                              {.name = "imu.latG", .unit = "g", .divider = 100},
                              {.name = "imu.longG", .unit = "g", .divider = 100}});
        addDrive({});
        theReferenceTrack.ensureForLaps();
        fillChannelWith("ecu.speed", 25, [](double seconds) { return 100 + 50 * std::sin(seconds); });
        fillChannelWith("ecu.tps", 25, [](double seconds) { return std::fmod(seconds * 20, 100); });
        fillChannelWith("ecu.brakePress", 25, [](double seconds) { return std::fmod(seconds * 7, 40); });
        fillChannelWith("ecu.rpm", 25, [](double seconds) { return 4000 + 100 * seconds; });
        fillConstantChannel("ecu.gear", 25, 4);
        fillConstantChannel("ecu.boost", 25, 1.2);
        fillChannelWith("imu.latG", 25, [](double seconds) { return 100 * std::sin(seconds / 3); });
        fillChannelWith("imu.longG", 25, [](double seconds) { return 50 * std::cos(seconds / 3); });
    }
};

class eGaugeChannels : private eGaugeChannelsDeclared {
public:
    const eTestAliases aliases{{{"@SPEED", testChannelId("ecu.speed")},
                                {"@TPS", testChannelId("ecu.tps")},
                                {"@BRAKE", testChannelId("ecu.brakePress")},
                                {"@RPM", testChannelId("ecu.rpm")},
                                {"@GEAR", testChannelId("ecu.gear")},
                                {"@BOOST", testChannelId("ecu.boost")},
                                {"@LAT_G", testChannelId("imu.latG")},
                                {"@LONG_G", testChannelId("imu.longG")}}};
};
