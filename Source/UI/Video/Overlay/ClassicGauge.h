// A dial of three quarters of a circle, with the value inside and the channel's name below. The compared lap has a
// second ring around the first.
#pragma once

#include "Engine/Store/ChannelRef.h"
#include "UI/Video/Overlay/Gauge.h"

/// The smaller side of its box sets the dial's radius, not its diameter; a side of 0 does not count.
class eClassicGauge : public eGauge {
public:
    explicit eClassicGauge(eChannelRef channel) : m_channel(std::move(channel)) {}

    [[nodiscard]] wxRect extent() const override;
    [[nodiscard]] wxSize leastSize(int smallestPoints) override;
    [[nodiscard]] wxString stillKey() override;

private:
    [[nodiscard]] bool isEmpty() const override { return box().width <= 0 && box().height <= 0; }
    void paintStill(wxDC& dc) override;
    void paint(wxDC& dc, const eCursorTicks& ticks) override;
    void paintShape(wxDC& dc, const wxRect& box) const override;

    eChannelRef m_channel;
};
