#include "Engine/Map/MapNavigation.h"

namespace {

/// The sides of the window beyond which the reference track goes on.
struct eHiddenSides {
    bool west;
    bool east;
    bool north;
    bool south;
};

eHiddenSides hiddenSides(const eMapView& view)
{
    // Leaves room for the text above the track.
    constexpr double kNorthReach = 1.1;

    const ePlanePoint northWest = screenToPlane({0, 0}, view.localView());
    const ePlanePoint southEast = screenToPlane({view.width, view.height}, view.localView());
    const ePlaneBox& track = view.localBounds();
    return {.west = (northWest.x > track.minimum.x),
            .east = (southEast.x < track.maximum.x),
            .north = (northWest.y < kNorthReach * track.maximum.y),
            .south = (southEast.y > track.minimum.y)};
}

}  // namespace

void panMap(eMapView& view, int dx, int dy, bool alongTrack)
{
    const eHiddenSides hidden = hiddenSides(view);
    if (!alongTrack || (dx < 0 ? hidden.east : hidden.west))
        view.offset.x += dx;
    if (!alongTrack || (dy > 0 ? hidden.north : hidden.south))
        view.offset.y -= dy;
}

void stepMapZoom(eMapView& view, bool in, bool trackHidden)
{
    constexpr double kNearlyAStep = 0.19;
    if (in) {
        if (view.zoom < kLargestMapZoom)
            view.zoom += kMapZoomStep;
        return;
    }
    if (view.zoom <= (trackHidden ? view.fitZoom + kNearlyAStep : kMapZoomStep))
        return;
    if (!trackHidden && view.fitZoom > view.zoom - 2 * kMapZoomStep) {
        view.zoom = view.fitZoom;
        view.offset = {};
    } else {
        view.zoom = view.zoom > kMapZoomStep ? view.zoom - kMapZoomStep : view.fitZoom;
    }
}

void zoomMapAbout(eMapView& view, ePixelPoint pixel, bool in)
{
    if (in ? view.zoom >= kLargestMapZoom : view.zoom <= view.fitZoom)
        return;
    const double zoom =
        in ? std::min(view.zoom + kMapZoomStep, kLargestMapZoom) : std::max(view.zoom - kMapZoomStep, view.fitZoom);
    const ePlanePoint shift = view.screenDeltaToPlane(pixel, zoom - view.zoom);
    view.offset.x -= shift.x;
    view.offset.y += shift.y;
    view.zoom = zoom;
}

void bringTrackIntoView(eMapView& view)
{
    const eHiddenSides hidden = hiddenSides(view);
    if (view.zoom < view.fitZoom || !(hidden.west && hidden.east && hidden.north && hidden.south))
        view.offset = {};
    view.zoom = std::max(view.zoom, view.fitZoom);
}

void fitMap(eMapView& view, int bandHeight)
{
    if (view.anchorOnTrack())
        view.fitToTrack(bandHeight);
    else
        view.fitToPositions(bandHeight);
}
