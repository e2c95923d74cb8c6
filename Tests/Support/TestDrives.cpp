#include "Support/TestDrives.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/Projection.h"
#include "Support/Logs/Noise.h"
#include "Support/TestChannels.h"

#include <numbers>

namespace {

constexpr double kKmhPerMetreASecond = 3.6;

struct ePose {
    ePlanePoint position;
    double heading = 0;

    void advance(double length, double curvature)
    {
        const double turn = length * curvature;
        const double chord = curvature == 0 ? length : 2 * std::sin(turn / 2) / curvature;
        position = position + ePlanePoint{std::cos(heading + turn / 2), std::sin(heading + turn / 2)} * chord;
        heading += turn;
    }
};

ePlanePoint follow(const eRoute& route, double distance)
{
    ePose pose;
    for (const eRoutePiece& piece : route) {
        const double length = std::clamp(distance, 0.0, piece.length);
        pose.advance(length, piece.curvature);
        distance -= length;
    }
    pose.advance(distance, 0);
    return pose.position;
}

/// Close to normal, with a standard deviation of 1.
double bellNoise(std::uint32_t stream, int index)
{
    return whiteNoise(stream, index) + whiteNoise(stream + 1, index) + whiteNoise(stream + 2, index);
}

eGpsPoint fixAt(const eDrive& drive, double seconds)
{
    const int number = floorToInt(seconds * 10 + 1e-6);
    seconds = number / 10.0;
    if (drive.isBlind && drive.isBlind(seconds))
        return {};
    ePlanePoint place = drive.placeAt(seconds * drive.speed - drive.lead);
    place = place + ePlanePoint{bellNoise(0, number), bellNoise(3, number)} * drive.noise;
    place.y += drive.swerve ? drive.swerve(seconds) : 0;
    return eLocalFrame(drive.origin).toGps(place);
}

int finishLog(int startTick)
{
    theLogStore.buildDistanceTable();
    detectLapsForDesktop(startTick, theLogStore.tickCount);
    theLapTable.appendFile(startTick, startTick > 0);
    return startTick;
}

}  // namespace

eRoutePiece leftTurn(double radius, double degrees)
{
    return {radius * degrees * std::numbers::pi / 180, 1 / radius};
}

eRoutePiece rightTurn(double radius, double degrees)
{
    return {leftTurn(radius, degrees).length, -1 / radius};
}

eRoute stadiumRoute()
{
    return {{300}, leftTurn(50, 180), {300}, leftTurn(50, 180)};
}

eRoute figureOfEightRoute()
{
    return {{200}, leftTurn(100, 270), {200}, rightTurn(100, 270)};
}

double routeLength(const eRoute& route)
{
    double length = 0;
    for (const eRoutePiece& piece : route)
        length += piece.length;
    return length;
}

ePlanePoint eDrive::placeAt(double distance) const
{
    const double length = routeLength(route);
    const bool closed = follow(route, length).length() < 0.01;
    return follow(route, closed ? distance - length * std::floor(distance / length) : distance);
}

ePlanePoint eDrive::mercatorAt(double distance) const
{
    const eGpsPoint position = eLocalFrame(origin).toGps(placeAt(distance));
    return latLonToMercator(position.longitude, position.latitude);
}

void declareDriveChannels(std::vector<eTestChannel> others)
{
    others.insert(others.begin(), {{.name = "gps.latitude", .type = "s32"},
                                   {.name = "gps.longitude", .type = "s32"},
                                   {.name = "gps.status", .type = "u8"},
                                   {.name = "gps.speed", .type = "u16", .unit = "km/h", .divider = 10},
                                   {.name = "vdx.track.lap", .type = "u16"}});
    declareChannels(others);
    theLogStore.speedSource = eSpeedSource::Gps;
}

int addDrive(const eDrive& drive)
{
    const double duration = drive.laps * drive.lapSeconds() + 2 * drive.lead / drive.speed;
    const int startTick = addTestLog(roundToInt(duration * kTicksPerSecond), drive.fileName);
    fillChannelWith("gps.latitude", drive.hertz, [&](double seconds) { return fixAt(drive, seconds).latitude; });
    fillChannelWith("gps.longitude", drive.hertz, [&](double seconds) { return fixAt(drive, seconds).longitude; });
    fillConstantChannel("gps.speed", drive.hertz, drive.speed * kKmhPerMetreASecond);
    if (drive.firstCount >= 0) {
        fillChannelWith("vdx.track.lap", 25, [&](double seconds) {
            return drive.firstCount + std::floor((seconds - drive.lead / drive.speed) / drive.lapSeconds()) + 1;
        });
    }
    return finishLog(startTick);
}

int addSpeedLog(double seconds, int hertz, const std::function<double(double)>& speedAt)
{
    const int startTick = addTestLog(roundToInt(seconds * kTicksPerSecond));
    fillChannelWith("gps.speed", hertz, [&](double time) { return speedAt(time) * kKmhPerMetreASecond; });
    return finishLog(startTick);
}
