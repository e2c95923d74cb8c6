// A disc with a dot that shows the lateral and the longitudinal acceleration.
#pragma once

#include "Engine/Store/ChannelRef.h"
#include "UI/Video/Overlay/Gauge.h"

/// The smaller side of its box is the disc's radius.
class eGForceGauge : public eGauge {
public:
    [[nodiscard]] wxRect extent() const override;

private:
    void paint(wxDC& dc, const eCursorTicks& ticks) override;
    void paintShape(wxDC& dc, const wxRect& box) const override;
    void paintBackground(wxDC& dc) override;
    void paintDot(wxDC& dc, std::optional<int> tick, eRgb colour);

    [[nodiscard]] int radius() const { return std::min(box().width, box().height); }

    eChannelRef m_lateralChannel{.name = "@LAT_G"};
    eChannelRef m_longitudinalChannel{.name = "@LONG_G"};
};
