// What the lap model reads from the store: a log's positions, its speed and its lap counter.
#pragma once

#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LoadedLogFile.h"
#include "Engine/Track/DragRuns.h"
#include "Engine/Track/GpsPoint.h"

#include <optional>

/// The position channels: "gps.latitude" and "gps.longitude", or else what their aliases stand for.
struct eGpsReaders {
    eGpsReaders();

    [[nodiscard]] bool hasData() const { return latitude.hasData() && longitude.hasData(); }
    [[nodiscard]] eGpsPoint at(int tick) { return {latitude.valueAtTick(tick), longitude.valueAtTick(tick)}; }

    /// The position in force at the tick in the log that holds it; none before the log's first position.
    [[nodiscard]] std::optional<eGpsPoint> ownAt(int tick);

    eChannelReader latitude;
    eChannelReader longitude;
};

/// Reads "gps.status"; a log without it counts as having the best fix.
[[nodiscard]] eChannelReader openGpsStatus();

/// Reads the device's lap counter.
[[nodiscard]] eChannelReader openLapCounter();

/// Each position once, at the time the receiver gave it. Samples without a fix are left out.
[[nodiscard]] std::vector<eGpsFix> readGpsFixes(const eLogFileSpan& log);

/// From "@SPEED", or else the GPS or the ECU: the first of them that shows the car moving in this log.
[[nodiscard]] std::vector<eSpeedSample> readSpeeds(const eLogFileSpan& log);

struct eCounterValue {
    int tick = 0;
    int value = 0;
};

/// The lap counter's first sample in the log, and then each change.
[[nodiscard]] std::vector<eCounterValue> readLapCounter(const eLogFileSpan& log);
