// The outline of the reference track, with the car's position in each lap that is shown.
#pragma once

#include "Engine/Track/Projection.h"
#include "UI/Video/Overlay/Gauge.h"

/// Draws nothing without a track that has some extent from west to east.
class eTrackMapGauge : public eGauge {
public:
    /// The track fills the box; the line, the cars and the markers on it reach a little beyond.
    [[nodiscard]] wxRect extent() const override;

private:
    /// Where the track lies in the box.
    struct eFit {
        eLocalFrame frame;
        ePlaneView view;
    };

    void paint(wxDC& dc, const eCursorTicks& ticks) override;
    void paintShape(wxDC& dc, const wxRect& box) const override;
    void paintBackground(wxDC& dc) override;

    [[nodiscard]] std::optional<eFit> fitTrack() const;
    static void paintTrack(wxDC& dc, const eFit& fit);
    [[nodiscard]] static ePixelPoint pixelOf(const eFit& fit, ePlanePoint place, wxPoint origin);
    void paintCar(wxDC& dc, const eFit& fit, std::optional<int> tick, eRgb colour) const;
    void drawMarkers(wxDC& dc, const eFit& fit);

    std::optional<eFit> m_fit;  ///< of the cached outline
    wxBitmap m_markers;         ///< made with the outline
};
