// The outline of the reference track, with the car's position in each lap that is shown and the places where the
// sections were timed over them.
#pragma once

#include "Engine/Laps/Projection.h"
#include "UI/Video/Overlay/Gauge.h"

/// Draws nothing without a track that has some extent from west to east.
class eTrackMapGauge : public eGauge {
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
    void paintCar(wxDC& dc, const eFit& fit, std::optional<int> tick, eRgb colour) const;
    void paintStatic(wxDC& dc, const wxRect& box) override;
    [[nodiscard]] static ePixelPoint pixelOf(const eFit& fit, ePlanePoint place, const wxRect& box);

    std::optional<eFit> m_fit;  ///< of the cached outline
};
