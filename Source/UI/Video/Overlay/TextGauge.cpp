#include "UI/Video/Overlay/TextGauge.h"

#include <wx/dc.h>

namespace {

constexpr int kValueRise = 6;
constexpr int kMargin = 2;
constexpr int kCaptionPointSize = 10;

}  // namespace

void eTextGauge::paint(wxDC& dc, const eCursorTicks& ticks)
{
    const eGaugeTexts texts(m_channel, ticks, isComparing());
    m_caption = m_label.value_or(gaugeCaption(m_channel));
    drawStatic(dc, wxRect(box()).Inflate(1), m_caption);
    if (m_showValue)
        paintValues(dc, texts, box().GetPosition() + box().GetSize() / 2 - wxPoint(0, kValueRise));
}

void eTextGauge::paintStatic(wxDC& dc, const wxRect& box)
{
    setSolidColour(dc, kGaugeBodyColour);
    dc.DrawRoundedRectangle(box, kGaugeCornerRadius);

    const wxSize size = box.GetSize();
    const wxPoint centre = box.GetPosition() + size / 2;
    if (!m_showValue) {
        setFittingFont(dc, size - wxSize(kMargin, kMargin), m_caption);
        drawTextCentredOn(dc, m_caption, centre);
        return;
    }
    setFittingFont(dc, {size.x, size.y / 2 - kMargin}, m_caption, kCaptionPointSize);
    drawTextBelow(dc, m_caption, centre + wxPoint(0, kMargin));
}

void eTextGauge::paintShape(wxDC& dc, const wxRect& box) const
{
    dc.DrawRoundedRectangle(box, kGaugeCornerRadius);
}

void eTextGauge::paintValues(wxDC& dc, const eGaugeTexts& texts, wxPoint centre) const
{
    const int width = box().width;
    setFittingFont(dc, {isComparing() ? width / 2 - 2 * kMargin : width, box().height / 2}, texts.longer());
    const wxPoint apart(isComparing() ? width / 4 : 0, 0);
    drawTextCentredOn(dc, texts.value, centre - apart);
    drawTextCentredOn(dc, texts.compared, centre + apart);
}
