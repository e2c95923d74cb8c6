// Zoom, pan and extent of a map, and its transforms. It shows either the logged positions in the Mercator plane or
// the reference track in a local one.
#pragma once

#include "Engine/Track/Projection.h"

class eMapView {
public:
    static constexpr double kFullWidthZoom = 0.95;
    static constexpr double kFarZoom = 0.1;

    int width = 0;  ///< of the window, in pixels; its owner keeps both up to date
    int height = 0;
    double zoom = kFullWidthZoom;
    double fitZoom = kFarZoom;  ///< at which the whole reference track fits
    ePlanePoint offset;         ///< pixels by which the map is moved to the right and up

    /// Of the logged positions, in the Mercator plane, and of the reference track, in the local one.
    [[nodiscard]] const ePlaneBox& gpsBounds() const { return m_gpsBounds; }
    [[nodiscard]] const ePlaneBox& localBounds() const { return m_localBounds; }
    [[nodiscard]] bool gpsBoundsValid() const { return !m_gpsBounds.isEmpty(); }

    /// Over one lap, by its displayed number, or over everything for -1. False when no position counts.
    bool computeGpsBounds(int lap = -1);

    [[nodiscard]] const eLocalFrame& localFrame() const { return m_frame; }
    void setLocalFrame(eGpsPoint origin) { m_frame = eLocalFrame(origin); }
    void computeLocalBounds();

    /// Puts the local frame on the reference track's first fix and computes the local bounds. False without a fix.
    bool anchorOnTrack();

    /// Anchors, and sets both zooms so that the track fills the window but for a caption above and below.
    void fitToTrack(int captionHeight);

    /// For a map without a track: shows all logged positions but for a caption above and below, and allows zooming
    /// out further.
    void fitToPositions(int captionHeight = 0);

    [[nodiscard]] ePlaneView mercatorView() const { return viewOf(m_gpsBounds); }
    [[nodiscard]] ePlaneView localView() const { return viewOf(m_localBounds); }

    [[nodiscard]] ePlanePoint latLonToLocal(double longitude, double latitude) const;
    [[nodiscard]] ePixelPoint localToScreen(ePlanePoint point) const { return planeToScreen(point, localView()); }
    [[nodiscard]] ePixelPoint latLonToScreen(int longitude, int latitude) const;

    /// Rounds, where the others truncate.
    [[nodiscard]] ePixelPoint mercatorToScreen(ePlanePoint point) const;

    /// Takes y from the bottom of the window: `height` less the mouse's y.
    [[nodiscard]] ePlanePoint screenToMercator(ePixelPoint flipped) const;

    /// What keeps the map in place under a pixel when the zoom is about to grow by `delta`: take its x from the
    /// offset and add its y.
    [[nodiscard]] ePlanePoint screenDeltaToPlane(ePixelPoint pixel, double delta) const;

private:
    [[nodiscard]] double zoomToFit(const ePlaneBox& box, int captionHeight) const;
    [[nodiscard]] ePlaneView viewOf(const ePlaneBox& box) const
    {
        return {box.centre(), offset, box.width(), zoom, width, height};
    }

    ePlaneBox m_gpsBounds;
    ePlaneBox m_localBounds;
    eLocalFrame m_frame;
};
