// A dial of three quarters of a circle, with the value inside and the channel's name below. The compared lap has a
// second ring around the first.
#pragma once

#include "Engine/Store/ChannelRef.h"
#include "UI/Video/Overlay/Gauge.h"

/// The smaller side of its box sets the dial's radius, not its diameter; a side of 0 does not count.
class eClassicGauge : public eGauge {
public:
    explicit eClassicGauge(eChannelRef channel) : m_channel(std::move(channel)) {}

private:
    [[nodiscard]] bool isEmpty() const override { return box().width <= 0 && box().height <= 0; }
    void paint(wxDC& dc, const eCursorTicks& ticks) override;
    void paintShape(wxDC& dc, const wxRect& box) const override;
    void paintStatic(wxDC& dc, const wxRect& box) override;

    eChannelRef m_channel;
    wxString m_caption;  ///< as last drawn
};
