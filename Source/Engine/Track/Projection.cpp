#include "Engine/Track/Projection.h"

#include "Engine/Base/Saturate.h"

#include <numbers>

namespace {

using std::numbers::pi;

constexpr double kHalfEquator = 20037508.34;
constexpr double kMinimumSpan = 1.0;
constexpr double kMinimumZoomedWidth = 1e-3;

/// Window centres are whole pixels.
double half(int pixels)
{
    return std::trunc(pixels / 2.0);
}

}  // namespace

ePlanePoint latLonToMercator(int longitude, int latitude)
{
    return {longitude / kGpsUnitsPerDegree * kHalfEquator / 180,
            std::log(std::tan((latitude / kGpsUnitsPerDegree + 90) * pi / 360)) / (pi / 180) * kHalfEquator / 180};
}

ePlanePoint mercatorOf(const eTrackPoint& point)
{
    return latLonToMercator(point.toGps().longitude, point.toGps().latitude);
}

eGpsPoint mercatorToLatLon(ePlanePoint point)
{
    const double latitude = std::atan(std::exp(point.y * 180 / kHalfEquator * pi / 180)) / (pi / 360) - 90;
    return {truncateToInt(latitude * kGpsUnitsPerDegree),
            truncateToInt(point.x * 180 / kHalfEquator * kGpsUnitsPerDegree)};
}

eLocalFrame::eLocalFrame(eGpsPoint origin)
    : m_origin(eGpsPoint::toEcef(origin)), m_eastAxis(eVector3::cross({0, 0, 1}, m_origin).normalized()),
      m_southAxis(eVector3::cross(m_eastAxis, m_origin).normalized())
{
}

ePlanePoint eLocalFrame::toLocal(const eVector3& ecef) const
{
    const eVector3 relative = ecef - m_origin;
    return {eVector3::dot(relative, m_eastAxis), -eVector3::dot(relative, m_southAxis)};
}

eVector3 eLocalFrame::toEcef(ePlanePoint point) const
{
    const double alongOrigin = std::sqrt(std::max(0.0, 1 - point.dot(point) / (kEarthRadius * kEarthRadius)));
    return m_origin * alongOrigin + m_eastAxis * point.x - m_southAxis * point.y;
}

double ePlaneView::safeSpan() const
{
    return std::max(kMinimumSpan, span);
}

double ePlaneView::zoomedWidth() const
{
    return std::max(kMinimumZoomedWidth, width * zoom);
}

ePixelPoint planeToScreen(ePlanePoint point, const ePlaneView& view)
{
    const ePlanePoint scaled = (point - view.centre) * view.zoomedWidth();
    const int fromBottom = truncateToInt(scaled.y / view.safeSpan() + half(view.height) + view.offset.y);
    return {truncateToInt(scaled.x / view.safeSpan() + half(view.width) + view.offset.x),
            clampToInt(std::int64_t{view.height} - fromBottom)};
}

ePlanePoint screenToPlane(ePixelPoint pixel, const ePlaneView& view)
{
    return {(pixel.x - half(view.width) - view.offset.x) * view.safeSpan() / view.zoomedWidth() + view.centre.x,
            (half(view.height) - pixel.y - view.offset.y) * view.safeSpan() / view.zoomedWidth() + view.centre.y};
}

ePixelPoint scaleVectorToLength(int dx, int dy, unsigned length)
{
    if (dx == 0 && dy == 0)
        return {};
    const double factor = length / std::hypot(dx, dy);
    return {truncateToInt(dx * factor), truncateToInt(dy * factor)};
}

ePlanePoint perpendicularOffsetPoint(ePlanePoint point, ePlanePoint from, double distance, int side)
{
    const ePlanePoint along = point - from;
    if (along == ePlanePoint())
        return point;
    const ePlanePoint unit = along.x != 0 ? ePlanePoint{-along.y / along.x, 1}.normalized() : ePlanePoint{1, 0};
    const ePlanePoint offset = unit * distance;
    return std::trunc(along.cross(offset)) * side > 0 ? point - offset : point + offset;
}
