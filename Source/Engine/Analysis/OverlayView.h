// How the track overlay looks at the reference track: fitted beside its legend, then zoomed and panned.
#pragma once

#include "Engine/Map/MapView.h"

#include <functional>

class eOverlayTrack;

/// The operations that return a flag tell whether the view has changed.
class eOverlayView {
public:
    /// The fitted track keeps that many pixels free on its right, and both above and below.
    eOverlayView(int legendWidth, int margin);

    /// Takes the reference track's bounds, and fits it anew if they have changed.
    void followTrack();

    /// A box at the top left, as of a legend, that the fitted track leaves free, with as many pixels more as the
    /// picture draws beside the track's line at a zoom; the colour legend is kept that much clearer too. The track
    /// takes the room below the box or beside it, whichever shows it larger, and stays where it was when it clears the
    /// box anyway. The view fits anew, and a view that showed the fitted track shows the new fit.
    void keepCornerClear(ePixelPoint size, std::function<int(double zoom)> reach);

    /// A new size fits the zoom anew; the pan stays, unless the view showed the fitted track.
    bool resize(int width, int height);

    /// One step in (positive) or out: about a pixel for the wheel, about the track's centre for the keys.
    bool zoomAbout(ePixelPoint pixel, int direction);
    bool zoomStep(int direction);

    /// An axis moves only while there is more of the track to uncover.
    bool panBy(int dx, int dy);

    [[nodiscard]] const eMapView& map() const { return m_map; }
    [[nodiscard]] int legendWidth() const { return m_legendWidth; }

    /// Kept within what any toolkit can draw.
    [[nodiscard]] ePixelPoint toScreen(ePlanePoint point) const;
    [[nodiscard]] ePlanePoint toPlane(ePixelPoint pixel) const { return screenToPlane(pixel, m_map.localView()); }

    /// The place that many pixels from the point, along a unit vector.
    [[nodiscard]] ePlanePoint beside(ePlanePoint point, ePlanePoint direction, double pixels) const;

    /// The nearest point within ten pixels; the earlier of two as near.
    [[nodiscard]] std::optional<int> pointNear(const eOverlayTrack& track, ePixelPoint pixel) const;

private:
    void fitToTrack();
    void showFitted();
    [[nodiscard]] bool showsFitted() const;

    /// What the fitted track keeps free at each side of the window, in pixels.
    struct eRoom {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    [[nodiscard]] double zoomToFit(const eRoom& room) const;
    [[nodiscard]] static ePlanePoint offsetToFit(const eRoom& room);

    eMapView m_map;
    int m_legendWidth;
    int m_margin;
    ePlanePoint m_fittedOffset;
    ePixelPoint m_corner;
    std::function<int(double zoom)> m_reach;
};
