#include "Engine/Track/GpsPoint.h"

#include "Engine/Base/Saturate.h"

#include <numbers>

namespace {

constexpr double kRadiansPerUnit = std::numbers::pi / 180 / kGpsUnitsPerDegree;

}  // namespace

eVector3 eGpsPoint::toEcef(eGpsPoint point)
{
    const double north = point.latitude * kRadiansPerUnit;
    const double east = point.longitude * kRadiansPerUnit;
    const double fromAxis = kEarthRadius * std::cos(north);
    return {fromAxis * std::cos(east), fromAxis * std::sin(east), kEarthRadius * std::sin(north)};
}

eGpsPoint eGpsPoint::fromEcef(const eVector3& ecef)
{
    return {roundToInt(std::atan2(ecef.z, std::hypot(ecef.x, ecef.y)) / kRadiansPerUnit),
            roundToInt(std::atan2(ecef.y, ecef.x) / kRadiansPerUnit)};
}

eGpsPoint eTrackPoint::toGps() const
{
    return {truncateToInt(latitude), truncateToInt(longitude)};
}
