// Positions on the Earth, in the devices' unit of 1e-7 degree.
#pragma once

#include "Engine/Base/Vector3.h"

/// Metres. The Earth is taken for a sphere.
inline constexpr double kEarthRadius = 6371000.0;
inline constexpr double kGpsUnitsPerDegree = 1e7;

struct eGpsPoint {
    int latitude = 0;
    int longitude = 0;

    /// Earth-centred X, Y and Z in metres.
    [[nodiscard]] static eVector3 toEcef(eGpsPoint point);

    /// The nearest position to the one that lies in the direction of `ecef`.
    [[nodiscard]] static eGpsPoint fromEcef(const eVector3& ecef);

    /// Receivers report a zero coordinate while they have no fix.
    [[nodiscard]] bool hasFix() const
    {
        constexpr int kPole = 900'000'000;
        constexpr int kDateLine = 1'800'000'000;
        return latitude != 0 && longitude != 0 && latitude >= -kPole && latitude <= kPole && longitude >= -kDateLine &&
               longitude <= kDateLine;
    }

    bool operator==(const eGpsPoint&) const = default;
};

/// A point of the reference track.
struct eTrackPoint {
    double longitude = 0;
    double latitude = 0;

    /// Truncates the coordinates.
    [[nodiscard]] eGpsPoint toGps() const;

    bool operator==(const eTrackPoint&) const = default;
};

/// Where the car was at a tick.
struct eGpsFix {
    int tick = 0;
    eGpsPoint position;
};
