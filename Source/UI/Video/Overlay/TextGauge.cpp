#include "UI/Video/Overlay/TextGauge.h"

#include <wx/dc.h>

namespace {

constexpr int kMargin = 2;
constexpr int kCaptionPointSize = 10;

}  // namespace

wxSize eTextGauge::leastSize(int smallestPoints)
{
    // A value above a caption, each in half of the box, with a pixel to spare for how a device rounds.
    const int line = gaugeLineHeight(smallestPoints) + kMargin + 1;
    m_channel.resolve();
    int width = gaugeTextExtent(name(), smallestPoints).x + kMargin + 1;
    if (m_showValue) {
        // While laps are compared, the two values stand side by side.
        const int value = widestGaugeText(typicalValueTexts(m_channel), smallestPoints);
        width = std::max(width, isComparing() ? 2 * (value + 2 * kMargin) + 1 : value + kMargin + 1);
    }
    return {width, m_showValue ? 2 * line : line};
}

wxString eTextGauge::stillKey()
{
    m_channel.resolve();
    return caption() + '\n' + name();
}

void eTextGauge::paintStill(wxDC& dc)
{
    setSolidColour(dc, kGaugeBodyColour);
    dc.DrawRoundedRectangle(box(), kGaugeCornerRadius);

    m_channel.resolve();
    const wxRect& all = box();
    if (!m_showValue) {
        drawTextCentredOn(dc, fit(dc, all.GetSize() - wxSize(kMargin, kMargin), {caption(), name()}),
                          all.GetPosition() + all.GetSize() / 2);
        return;
    }
    // The value in the upper half, the caption in the lower, each in the middle of its half. Where the caption
    // cannot be read there, the value has the box to itself.
    const wxRect lower = lowerHalf();
    const wxString shown = fit(dc, lower.GetSize() - wxSize(kMargin, kMargin), {caption(), name()}, kCaptionPointSize);
    m_valueRoom = shown.empty() ? all : wxRect(all.x, all.y, all.width, all.height - lower.height);
    drawTextCentredOn(dc, shown, lower.GetPosition() + lower.GetSize() / 2);
}

void eTextGauge::paint(wxDC& dc, const eCursorTicks& ticks)
{
    if (m_showValue)
        paintValues(dc, eGaugeTexts(m_channel, ticks, isComparing()), m_valueRoom);
}

wxString eTextGauge::caption() const
{
    return m_label.value_or(gaugeCaption(m_channel));
}

wxString eTextGauge::name() const
{
    return m_label.value_or(m_channel.name);
}

wxRect eTextGauge::lowerHalf() const
{
    const wxRect& all = box();
    const int upper = all.height / 2;
    return {all.x, all.y + upper, all.width, all.height - upper};
}

void eTextGauge::paintShape(wxDC& dc, const wxRect& box) const
{
    dc.DrawRoundedRectangle(box, kGaugeCornerRadius);
}

void eTextGauge::paintValues(wxDC& dc, const eGaugeTexts& texts, const wxRect& room) const
{
    const bool comparing = isComparing();
    const int width = comparing ? room.width / 2 - 2 * kMargin : room.width - kMargin;
    // Both values at the size of the longer, or neither.
    if (fit(dc, {width, room.height - kMargin}, {texts.longer()}, kGaugePointSize, false).empty())
        return;
    const wxPoint centre = room.GetPosition() + room.GetSize() / 2;
    const wxPoint apart(comparing ? room.width / 4 : 0, 0);
    drawTextCentredOn(dc, texts.value, centre - apart);
    drawTextCentredOn(dc, texts.compared, centre + apart);
}
