// From the Earth to a plane, and from a plane to the pixels of a window.
#pragma once

#include "Engine/Track/GpsPoint.h"
#include "Engine/Track/Plane.h"

/// Window coordinates, y downwards.
struct ePixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ePixelPoint&) const = default;
};

/// Spherical Mercator, the plane of GPS traces, the start line and satellite pictures. Its metres are true only at
/// the equator. A latitude at or beyond a pole may give a point that is not finite.
[[nodiscard]] ePlanePoint latLonToMercator(int longitude, int latitude);
[[nodiscard]] ePlanePoint mercatorOf(const eTrackPoint& point);

/// Truncates, so a round trip may move a coordinate by one unit.
[[nodiscard]] eGpsPoint mercatorToLatLon(ePlanePoint point);

/// True metres east and north of an origin: the plane of the reference track and of all lap timing.
class eLocalFrame {
public:
    eLocalFrame() = default;
    explicit eLocalFrame(eGpsPoint origin);

    [[nodiscard]] ePlanePoint toLocal(const eVector3& ecef) const;
    [[nodiscard]] ePlanePoint toLocal(eGpsPoint point) const { return toLocal(eGpsPoint::toEcef(point)); }
    [[nodiscard]] eVector3 toEcef(ePlanePoint point) const;
    [[nodiscard]] eGpsPoint toGps(ePlanePoint point) const { return eGpsPoint::fromEcef(toEcef(point)); }

private:
    eVector3 m_origin;
    eVector3 m_eastAxis;
    eVector3 m_southAxis;
};

/// How a window looks at a plane. One scale serves both axes.
struct ePlaneView {
    ePlanePoint centre;  ///< the point in the middle of the window before panning
    ePlanePoint offset;  ///< pixels by which the map is moved to the right and up
    double span = 0;     ///< the metres that fill the window's width at zoom 1
    double zoom = 1;
    int width = 0;
    int height = 0;

    /// The span and the zoomed width in pixels, kept away from zero so that both can be divided by.
    [[nodiscard]] double safeSpan() const;
    [[nodiscard]] double zoomedWidth() const;
};

[[nodiscard]] ePixelPoint planeToScreen(ePlanePoint point, const ePlaneView& view);
[[nodiscard]] ePlanePoint screenToPlane(ePixelPoint pixel, const ePlaneView& view);

/// The vector of that length in the direction (dx, dy), truncated; zero for the zero vector.
[[nodiscard]] ePixelPoint scaleVectorToLength(int dx, int dy, unsigned length);

/// The point `distance` beside `point`, square to the direction from `from` to `point`: on its right for side +1
/// and on its left for -1.
[[nodiscard]] ePlanePoint perpendicularOffsetPoint(ePlanePoint point, ePlanePoint from, double distance, int side);
