#include "Engine/Analysis/OverlayView.h"

#include "Engine/Analysis/OverlayTrack.h"
#include "Engine/Map/MapNavigation.h"

namespace {

constexpr double kSmallestZoom = 1e-6;

/// A little less than a step, so that rounding cannot keep the wheel from the last one.
constexpr double kNearlyOneStep = 0.19;

constexpr double kFilledHeight = 0.96;
constexpr double kPickRadius = 10;
constexpr int kFarthestPixel = 1'000'000;

}  // namespace

eOverlayView::eOverlayView(int legendWidth, int margin) : m_legendWidth(legendWidth), m_margin(margin) {}

void eOverlayView::followTrack()
{
    const ePlaneBox before = m_map.localBounds();
    if (m_map.anchorOnTrack() && m_map.localBounds() != before) {
        fitToTrack();
        showFitted();
    }
}

void eOverlayView::keepCornerClear(ePixelPoint size, std::function<int(double zoom)> reach)
{
    const bool fitted = showsFitted();
    const double zoom = m_map.zoom;
    m_corner = size;
    m_reach = std::move(reach);
    fitToTrack();
    if (fitted)
        showFitted();
    else
        m_map.zoom = zoom;
}

bool eOverlayView::resize(int width, int height)
{
    if (width == m_map.width && height == m_map.height)
        return false;
    const bool placed = m_map.offset == m_fittedOffset;
    m_map.width = width;
    m_map.height = height;
    fitToTrack();
    if (placed)
        m_map.offset = m_fittedOffset;
    return true;
}

double eOverlayView::zoomToFit(const eRoom& room) const
{
    const double width = std::max(m_map.width, 1);
    double zoom = (m_map.width - room.left - room.right) * eMapView::kFullWidthZoom / width;
    if (const double metresHigh = m_map.localBounds().height(); metresHigh > 0) {
        const double height = std::trunc((m_map.height - room.top - room.bottom) * kFilledHeight);
        zoom = std::min(zoom, height * m_map.localView().safeSpan() / (metresHigh * width));
    }
    return std::max(zoom, kSmallestZoom);
}

ePlanePoint eOverlayView::offsetToFit(const eRoom& room)
{
    // From the window's middle to the room's.
    return {std::trunc((room.left - room.right) / 2.0), -std::trunc((room.top - room.bottom) / 2.0)};
}

void eOverlayView::fitToTrack()
{
    eRoom room{.left = 0, .top = m_margin, .right = m_legendWidth, .bottom = m_margin};
    double zoom = zoomToFit(room);
    const ePlaneBox& bounds = m_map.localBounds();
    if (!m_reach || bounds.isEmpty()) {
        m_map.zoom = m_map.fitZoom = zoom;
        m_fittedOffset = offsetToFit(room);
        return;
    }
    // What is drawn beside the track's line stays clear of the legends; at a smaller zoom it reaches no further.
    const int reach = m_reach(zoom);
    room.right += reach;
    zoom = zoomToFit(room);
    eMapView whole = m_map;
    whole.zoom = zoom;
    whole.offset = offsetToFit(room);
    const ePixelPoint northWest = whole.localToScreen({bounds.minimum.x, bounds.maximum.y});
    const ePixelPoint clear{m_corner.x + reach, m_corner.y + reach};
    if (m_corner != ePixelPoint{} && northWest.x < clear.x && northWest.y < clear.y) {
        eRoom below = room;
        below.top = std::max(room.top, clear.y);
        eRoom beside = room;
        beside.left = clear.x;
        const double belowZoom = zoomToFit(below);
        const double besideZoom = zoomToFit(beside);
        // A window too small for the track beside the box keeps it where it was.
        if (std::max(belowZoom, besideZoom) > kSmallestZoom) {
            room = belowZoom >= besideZoom ? below : beside;
            zoom = std::max(belowZoom, besideZoom);
        }
    }
    m_map.zoom = m_map.fitZoom = zoom;
    m_fittedOffset = offsetToFit(room);
}

void eOverlayView::showFitted()
{
    m_map.zoom = m_map.fitZoom;
    m_map.offset = m_fittedOffset;
}

bool eOverlayView::showsFitted() const
{
    return m_map.zoom == m_map.fitZoom && m_map.offset == m_fittedOffset;
}

bool eOverlayView::zoomAbout(ePixelPoint pixel, int direction)
{
    if (direction > 0 ? m_map.zoom >= kLargestMapZoom : m_map.zoom <= m_map.fitZoom + kNearlyOneStep)
        return false;
    if (direction <= 0 && m_map.fitZoom > m_map.zoom - 2 * kMapZoomStep) {
        showFitted();
        return true;
    }
    const double step = direction > 0 ? kMapZoomStep : -kMapZoomStep;
    const ePlanePoint correction = m_map.screenDeltaToPlane(pixel, step);
    m_map.offset = m_map.offset + ePlanePoint{-correction.x, correction.y};
    m_map.zoom += step;
    return true;
}

bool eOverlayView::zoomStep(int direction)
{
    const eMapView before = m_map;
    stepMapZoom(m_map, direction > 0, false);
    // Back at the fit, the track stands clear of the legends again.
    if (m_map.zoom != before.zoom && m_map.zoom == m_map.fitZoom)
        m_map.offset = m_fittedOffset;
    return m_map.zoom != before.zoom || m_map.offset != before.offset;
}

bool eOverlayView::panBy(int dx, int dy)
{
    const ePlanePoint before = m_map.offset;
    panMap(m_map, dx, dy, true);
    return m_map.offset != before;
}

ePixelPoint eOverlayView::toScreen(ePlanePoint point) const
{
    const ePixelPoint pixel = m_map.localToScreen(point);
    return {std::clamp(pixel.x, -kFarthestPixel, kFarthestPixel), std::clamp(pixel.y, -kFarthestPixel, kFarthestPixel)};
}

ePlanePoint eOverlayView::beside(ePlanePoint point, ePlanePoint direction, double pixels) const
{
    const ePlaneView view = m_map.localView();
    return point + direction * (pixels * view.safeSpan() / view.zoomedWidth());
}

std::optional<int> eOverlayView::pointNear(const eOverlayTrack& track, ePixelPoint pixel) const
{
    std::optional<int> nearest;
    double least = 0;
    for (int index = 0; index < track.pointCount(); ++index) {
        const std::optional<ePlanePoint>& position = track.points()[index].position;
        if (!position)
            continue;
        const ePixelPoint shown = toScreen(*position);
        const double distance = std::hypot(shown.x - pixel.x, shown.y - pixel.y);
        if (nearest ? distance < least : distance <= kPickRadius) {
            nearest = index;
            least = distance;
        }
    }
    return nearest;
}
