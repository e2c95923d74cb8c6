// Logs of a car that follows an exactly known route at a steady speed, put straight into the store.
//
//     declareDriveChannels();
//     addDrive({.route = stadiumRoute(), .laps = 3});
//     theReferenceTrack.ensureForLaps();
#pragma once

#include "Engine/Track/GpsPoint.h"
#include "Engine/Track/Plane.h"
#include "Support/TestChannels.h"

#include <functional>
#include <string>
#include <vector>

/// A straight or an arc.
struct eRoutePiece {
    double length = 0;     ///< m
    double curvature = 0;  ///< 1/m, positive to the left
};

/// Starts at (0, 0), heading east.
using eRoute = std::vector<eRoutePiece>;

[[nodiscard]] eRoutePiece leftTurn(double radius, double degrees);
[[nodiscard]] eRoutePiece rightTurn(double radius, double degrees);

/// Two straights of 300 m and two left turns of 50 m radius, from the start of a straight.
[[nodiscard]] eRoute stadiumRoute();

/// Two straights of 200 m, which cross squarely in their middles, and a left and a right turn of 100 m radius.
[[nodiscard]] eRoute figureOfEightRoute();

[[nodiscard]] double routeLength(const eRoute& route);

struct eDrive {
    eRoute route = stadiumRoute();
    int laps = 3;       ///< whole ones, between the lead-in and the lead-out; an open route takes 1
    double lead = 101;  ///< metres before the first lap and after the last
    double speed = 20;  ///< m/s
    eGpsPoint origin = {500'000'000, 100'000'000};
    int hertz = 10;                        ///< of the position channels; the receiver gives ten fixes a second
    double noise = 0;                      ///< the standard deviation of each coordinate, in metres
    std::function<bool(double)> isBlind;   ///< whether there is no fix at that many seconds
    std::function<double(double)> swerve;  ///< metres that the car is north of the route at that many seconds
    int firstCount = 0;                    ///< of the lap counter; -1 for a log without one
    std::string fileName = "run.vdxlog";

    /// A closed route repeats; an open one goes straight on at both ends.
    [[nodiscard]] ePlanePoint placeAt(double distance) const;
    [[nodiscard]] ePlanePoint mercatorAt(double distance) const;
    [[nodiscard]] double lapSeconds() const { return routeLength(route) / speed; }
};

/// Empties the store and declares position, status, speed ("gps.speed", km/h), lap counter and the others.
void declareDriveChannels(std::vector<eTestChannel> others = {});

/// Appends the log, finds its laps as a load does, and returns its start tick.
int addDrive(const eDrive& drive);

/// The same for a log that has only a speed, in m/s over the seconds.
int addSpeedLog(double seconds, int hertz, const std::function<double(double)>& speedAt);
