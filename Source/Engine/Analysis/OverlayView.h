// How the track overlay looks at the reference track: fitted beside its legend, then zoomed and panned.
#pragma once

#include "Engine/Map/MapView.h"

class eOverlayTrack;

/// The operations that return a flag tell whether the view has changed.
class eOverlayView {
public:
    /// The fitted track keeps that many pixels free on its right, and both above and below.
    eOverlayView(int legendWidth, int margin);

    /// Takes the reference track's bounds, and fits it anew if they have changed.
    void followTrack();

    /// A new size fits the zoom anew; the pan stays.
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

    eMapView m_map;
    int m_legendWidth;
    int m_margin;
};
