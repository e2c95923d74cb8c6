#include "UI/Video/Overlay/BarGauge.h"

#include "UI/Graph/Paint/PaintTools.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/math.h>

namespace {

constexpr int kNameMargin = 5;
constexpr int kPlateMargin = 1;
constexpr double kUpwards = 90;

}  // namespace

void eBarGauge::paint(wxDC& dc, const eCursorTicks& ticks)
{
    const wxRect& all = box();
    const int baseWidth = isComparing() ? all.width / 2 : all.width;
    paintBar(dc, {all.x, all.y, baseWidth, all.height}, m_colour, ticks.base);
    if (isComparing())
        paintBar(dc, {all.x + baseWidth, all.y, all.width - baseWidth, all.height}, kComparedColour, ticks.compared);

    // Reading upwards from the bottom left corner; the alias alone where its channel's name does not fit too.
    const wxString name =
        fit(dc, {all.height - 2 * kNameMargin, all.width - kNameMargin}, {m_channel.displayName(), m_channel.name});
    if (name.empty())
        return;
    // On a strip of the body's colour, since neither half of the bar lets light text stand out.
    const wxSize extent = textExtent(dc, name);
    setSolidColour(dc, kGaugeBodyColour);
    dc.DrawRectangle(wxRect(all.x + kNameMargin, all.y + all.height - kNameMargin - extent.x, extent.y, extent.x)
                         .Inflate(kPlateMargin)
                         .Intersect(all));
    // The context's own call, unlike the device context's, does not measure the text.
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->DrawText(name, all.x + kNameMargin, all.y + all.height - kNameMargin, wxDegToRad(kUpwards));
    else
        dc.DrawRotatedText(name, all.x + kNameMargin, all.y + all.height - kNameMargin, kUpwards);
}

wxSize eBarGauge::leastSize(int smallestPoints)
{
    m_channel.resolve();
    return {gaugeLineHeight(smallestPoints) + kNameMargin + kPlateMargin,
            gaugeTextExtent(m_channel.name, smallestPoints).x + 2 * kNameMargin};
}

void eBarGauge::paintShape(wxDC& dc, const wxRect& box) const
{
    dc.DrawRectangle(box);
}

void eBarGauge::paintBar(wxDC& dc, const wxRect& bar, eRgb colour, std::optional<int> tick)
{
    const int cover = static_cast<int>((1 - eGaugeReading(m_channel, tick).fraction()) * bar.height);
    setSolidColour(dc, colour);
    dc.DrawRectangle(bar);
    setSolidColour(dc, kGaugeBodyColour);
    dc.DrawRectangle(bar.x, bar.y, bar.width, cover);
}
