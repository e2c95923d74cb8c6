#include "Engine/Map/MapView.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/ReferenceTrack.h"

namespace {

constexpr int kFramesPerPosition = 5;

/// The lowest "gps.status" with which a log's first positions are trusted.
constexpr int kStatusGoodFix = 3;

constexpr double kFilledHeight = 0.94;
constexpr double kSmallestZoom = 1e-6;

}  // namespace

bool eMapView::computeGpsBounds(int lap)
{
    m_gpsBounds = {};
    eGpsReaders gps;
    eChannelReader counter = openLapCounter();
    eChannelReader status = openGpsStatus();
    const bool byLine = theLapDetector.hasUserLapStarts();
    if (!gps.hasData() || (lap != -1 && !counter.hasData() && !byLine))
        return false;

    ePlaneBox degrees;
    for (int frame = 0, end = gps.latitude.endFrame(); frame < end; frame += kFramesPerPosition) {
        const eGpsPoint position = gps.at(frame * kTicksPerFrame);
        if (!position.hasFix() || (degrees.isEmpty() && status.valueAtFrame(frame) < kStatusGoodFix))
            continue;
        if (lap == -1 || lap == (byLine ? theLapDetector.lapIndexAt(frame) : counter.valueAtFrame(frame)))
            degrees.add({static_cast<double>(position.longitude), static_cast<double>(position.latitude)});
    }
    if (degrees.isEmpty())
        return false;
    for (const ePlanePoint corner : {degrees.minimum, degrees.maximum})
        m_gpsBounds.add(latLonToMercator(truncateToInt(corner.x), truncateToInt(corner.y)));
    return gpsBoundsValid();
}

void eMapView::computeLocalBounds()
{
    m_localBounds = {};
    const std::vector<eTrackPoint>& points = theReferenceTrack.points();
    for (std::size_t i = 0; i < points.size(); i += 2) {
        if (const eGpsPoint position = points[i].toGps(); position.hasFix())
            m_localBounds.add(m_frame.toLocal(position));
    }
}

bool eMapView::anchorOnTrack()
{
    for (const eTrackPoint& point : theReferenceTrack.points()) {
        if (point.toGps().hasFix()) {
            setLocalFrame(point.toGps());
            computeLocalBounds();
            return true;
        }
    }
    return false;
}

double eMapView::zoomToFit(const ePlaneBox& box, int captionHeight) const
{
    if (box.height() <= 0 || width <= 0)
        return kFullWidthZoom;
    const double usableHeight = std::max(1.0, std::trunc((height - 2 * captionHeight) * kFilledHeight));
    return std::clamp(usableHeight * viewOf(box).safeSpan() / (box.height() * width), kSmallestZoom, kFullWidthZoom);
}

void eMapView::fitToTrack(int captionHeight)
{
    if (anchorOnTrack())
        zoom = fitZoom = zoomToFit(m_localBounds, captionHeight);
}

void eMapView::fitToPositions(int captionHeight)
{
    zoom = zoomToFit(m_gpsBounds, captionHeight);
    fitZoom = std::min(zoom, kFarZoom);
}

ePlanePoint eMapView::latLonToLocal(double longitude, double latitude) const
{
    return m_frame.toLocal(eTrackPoint{longitude, latitude}.toGps());
}

ePixelPoint eMapView::latLonToScreen(int longitude, int latitude) const
{
    return planeToScreen(latLonToMercator(longitude, latitude), mercatorView());
}

ePixelPoint eMapView::mercatorToScreen(ePlanePoint point) const
{
    const ePlaneView view = mercatorView();
    const ePlanePoint scaled = (point - view.centre) * (view.zoomedWidth() / view.safeSpan());
    return {roundToInt(width * 0.5 + scaled.x + offset.x),
            clampToInt(std::int64_t{height} - roundToInt(scaled.y + height * 0.5 + offset.y))};
}

ePlanePoint eMapView::screenToMercator(ePixelPoint flipped) const
{
    return screenToPlane({flipped.x, height / 2 * 2 - flipped.y}, mercatorView());
}

ePlanePoint eMapView::screenDeltaToPlane(ePixelPoint pixel, double delta) const
{
    const int right = pixel.x - width / 2;
    const int up = height - height / 2 - pixel.y;
    return ePlanePoint{right - offset.x, offset.y - up} * (delta / std::max(zoom, kSmallestZoom));
}
