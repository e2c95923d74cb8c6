// A value above a caption, in a dark box. The values of two compared laps stand side by side.
#pragma once

#include "Engine/Store/ChannelRef.h"
#include "UI/Video/Overlay/Gauge.h"

class eTextGauge : public eGauge {
public:
    /// Without a label, the caption is the channel's name and unit. Without `showValue` it has the box to itself.
    explicit eTextGauge(eChannelRef channel, std::optional<wxString> label = {}, bool showValue = true)
        : m_channel(std::move(channel)), m_label(std::move(label)), m_showValue(showValue)
    {
    }

    [[nodiscard]] wxSize leastSize(int smallestPoints) override;
    [[nodiscard]] wxString stillKey() override;

private:
    void paintStill(wxDC& dc) override;
    void paint(wxDC& dc, const eCursorTicks& ticks) override;
    void paintShape(wxDC& dc, const wxRect& box) const override;
    void paintValues(wxDC& dc, const eGaugeTexts& texts, const wxRect& room) const;
    [[nodiscard]] wxString caption() const;
    [[nodiscard]] wxString name() const;
    [[nodiscard]] wxRect lowerHalf() const;

    eChannelRef m_channel;
    std::optional<wxString> m_label;
    bool m_showValue;
    wxRect m_valueRoom;  ///< as the still part left it
};
