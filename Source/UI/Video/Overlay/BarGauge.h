// A vertical bar with its channel's name. While laps are compared, each has one half of it.
#pragma once

#include "Engine/Store/ChannelRef.h"
#include "UI/Video/Overlay/Gauge.h"

class eBarGauge : public eGauge {
public:
    eBarGauge(eChannelRef channel, eRgb colour) : m_channel(std::move(channel)), m_colour(colour) {}

    [[nodiscard]] wxSize leastSize(int smallestPoints) override;

private:
    void paint(wxDC& dc, const eCursorTicks& ticks) override;
    void paintShape(wxDC& dc, const wxRect& box) const override;
    void paintBar(wxDC& dc, const wxRect& bar, eRgb colour, std::optional<int> tick);

    eChannelRef m_channel;
    eRgb m_colour;
};
