// What the map draws of the logs: the driven line and the loggers' own start lines.
#pragma once

#include "Engine/Track/GpsPoint.h"
#include "Engine/Track/Plane.h"

#include <vector>

/// An unbroken stretch with one "gps.status". Where only the status changes, the next begins at its last point.
struct eGpsTrace {
    int status = 0;
    std::vector<ePlanePoint> points;  ///< Mercator
};

/// Of all logs; while laps are compared, of the base lap alone. A position without a fix breaks the line.
[[nodiscard]] std::vector<eGpsTrace> readGpsTraces();

/// The middle of the start line that a logger was set to, each time that it changes.
[[nodiscard]] std::vector<eGpsPoint> readLoggerStartLines();
