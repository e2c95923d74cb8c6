#include "UI/Video/Overlay/GForceGauge.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/Colours.h"

#include <wx/dc.h>

namespace {

constexpr eRgb kRimColour{70, 70, 70};
constexpr eRgb kDotColour{255, 0, 0};
constexpr int kLineWidth = 2;
constexpr double kDotRadius = 0.12;  // of the disc's

/// A steady value has next to no range, and would send the dot further than can be drawn.
constexpr double kFarthestDot = 100;

}  // namespace

void eGForceGauge::paint(wxDC& dc, const eCursorTicks& ticks)
{
    const int side = 2 * radius() + kLineWidth;
    drawCached(dc, {side, side});
    paintDot(dc, ticks.base, kDotColour);
    if (isComparing())
        paintDot(dc, ticks.compared, kComparedColour);
}

wxRect eGForceGauge::extent() const
{
    const int side = 2 * radius() + kLineWidth;
    return {box().GetPosition(), wxSize(side, side)};
}

void eGForceGauge::paintShape(wxDC& dc, const wxRect& box) const
{
    dc.DrawEllipse(box.x, box.y, 2 * radius(), 2 * radius());
}

void eGForceGauge::paintBackground(wxDC& dc)
{
    const int middle = radius();
    dc.SetBrush(toColour(kGaugeBodyColour));
    dc.SetPen({toColour(kRimColour), kLineWidth});
    dc.DrawCircle(middle, middle, middle);
    dc.SetPen({toColour(kGaugeTextColour), kLineWidth});
    dc.DrawLine(0, middle, 2 * middle, middle);
    dc.DrawLine(middle, 0, middle, 2 * middle);
}

void eGForceGauge::paintDot(wxDC& dc, std::optional<int> tick, eRgb colour)
{
    const auto deflection = [&](eChannelRef& channel) {
        const eGaugeReading reading(channel, tick);
        return truncateToInt(std::clamp(reading.raw / reading.range, -kFarthestDot, kFarthestDot) * radius());
    };
    const wxPoint centre = box().GetPosition() + wxPoint(radius(), radius());
    const wxPoint dot = centre + wxPoint(deflection(m_lateralChannel), -deflection(m_longitudinalChannel));
    setSolidColour(dc, colour);
    dc.DrawLine(dot, centre);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawCircle(dot, static_cast<int>(kDotRadius * radius()));
}
