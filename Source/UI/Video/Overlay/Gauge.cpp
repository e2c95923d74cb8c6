#include "UI/Video/Overlay/Gauge.h"

#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/ChannelRef.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Colours.h"

#include <map>

#include <wx/control.h>
#include <wx/dcmemory.h>

namespace {

constexpr eRgb kShapeColour{0, 255, 0};

/// Made once for each size and never destroyed, since the toolkit is shut down before the program's statics.
const wxFont& boldFont(int points)
{
    static auto* fonts = new std::map<int, wxFont>;
    auto found = fonts->find(points);
    if (found == fonts->end())
        found = fonts->emplace(points, wxFontInfo(points).Bold()).first;
    return found->second;
}

}  // namespace

void eGauge::place(const wxRect& box)
{
    m_box = box;
    invalidate();
}

void eGauge::setPointScale(double scale)
{
    if (scale != m_pointScale)
        invalidate();
    m_pointScale = scale;
}

int eGauge::points(int nominal) const
{
    return std::max(1, static_cast<int>(std::lround(nominal * m_pointScale)));
}

wxString eGauge::fit(wxDC& dc, wxSize box, std::initializer_list<wxString> forms, int pointSize, bool mayShorten) const
{
    return fitText(dc, box, forms, points(pointSize), mayShorten, points(kSmallestGaugePointSize));
}

void eGauge::draw(wxDC& dc, const eCursorTicks& ticks)
{
    drawStill(dc);
    drawMoving(dc, ticks);
}

void eGauge::drawStill(wxDC& dc)
{
    if (isEmpty())
        return;
    const wxDCClipper within(dc, extent());
    dc.SetTextForeground(toColour(kGaugeTextColour));
    paintStill(dc);
}

void eGauge::drawMoving(wxDC& dc, const eCursorTicks& ticks)
{
    if (isEmpty())
        return;
    const wxDCClipper within(dc, extent());
    dc.SetTextForeground(toColour(kGaugeTextColour));
    paint(dc, ticks);
}

void eGauge::drawShape(wxDC& dc) const
{
    if (isEmpty())
        return;
    const wxDCClipper within(dc, {extent().GetPosition() + wxPoint(1, 1), extent().GetSize()});
    setSolidColour(dc, kShapeColour);
    paintShape(dc, {m_box.GetPosition() + wxPoint(1, 1), m_box.GetSize()});
}

bool eGauge::isComparing()
{
    return eLapComparison::current().active;
}

void eGauge::drawCached(wxDC& dc, wxSize size)
{
    if (!m_cache.IsOk()) {
        m_cache.CreateWithDIPSize(size, dc.GetContentScaleFactor());
        wxMemoryDC cache(m_cache);
        cache.SetBackground(*wxBLACK_BRUSH);
        cache.Clear();
        paintBackground(cache);
    }
    dc.DrawBitmap(m_cache, m_box.GetPosition());
}

eGaugeReading::eGaugeReading(eChannelRef& channel, std::optional<int> tick)
{
    channel.resolve();
    eChannelReader reader(channel.id);
    const eRawRange limits = reader.displayRawRange();
    raw = rawValueOfChannel(channel.id, tick).value_or(0);
    minimum = limits.minimum;
    range = limits.maximum - minimum;
}

double eGaugeReading::fraction() const
{
    return std::clamp((raw - minimum) / range, 0.0, 1.0);
}

eGaugeTexts::eGaugeTexts(eChannelRef& channel, const eCursorTicks& ticks, bool comparing)
{
    channel.resolve();
    value = formatChannelValueAtCursor(channel, ticks.base);
    if (comparing)
        compared = formatChannelValueAtCursor(channel, ticks.compared);
}

wxString gaugeCaption(const eChannelRef& channel)
{
    wxString caption = channel.labelWithUnit();
    caption.Replace("\n", "");
    return caption;
}

std::vector<wxString> typicalValueTexts(eChannelRef& channel)
{
    channel.resolve();
    std::vector<wxString> texts{kNoValueText};
    if (const eRawRange range = eChannelReader(channel.id).displayRawRange(); !range.isEmpty()) {
        texts.push_back(channelValueText(channel, range.minimum));
        texts.push_back(channelValueText(channel, range.maximum));
    }
    return texts;
}

wxSize gaugeTextExtent(const wxString& text, int points)
{
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(boldFont(points));
    return textExtent(dc, text);
}

int widestGaugeText(const std::vector<wxString>& texts, int points)
{
    int widest = 0;
    for (const wxString& text : texts)
        widest = std::max(widest, gaugeTextExtent(text, points).x);
    return widest;
}

int gaugeLineHeight(int points)
{
    return gaugeTextExtent("Ag", points).y;
}

wxString fitText(wxDC& dc, wxSize box, std::initializer_list<wxString> forms, int pointSize, bool mayShorten,
                 int smallest)
{
    // The gauges measure the same captions at every beat, and values that repeat: the measures are remembered.
    const auto fits = [&](const wxString& text) {
        const wxSize extent = textExtent(dc, text);
        return extent.x <= box.x && extent.y <= box.y;
    };
    const auto useSize = [&](int points) { dc.SetFont(boldFont(points)); };
    for (const wxString& text : forms) {
        useSize(pointSize);
        const wxSize extent = textExtent(dc, text);
        const double excess = std::max(static_cast<double>(extent.x) / std::max(box.x, 1),
                                       static_cast<double>(extent.y) / std::max(box.y, 1));
        // Text does not quite shrink in proportion to its size: a step more may be needed, and the smallest size
        // may fit where the proportion says it would not.
        const int start = excess > 1 ? std::max(smallest, static_cast<int>(pointSize / excess)) : pointSize;
        for (int points = start; points >= smallest; --points) {
            useSize(points);
            if (fits(text))
                return text;
        }
    }
    useSize(smallest);
    if (!mayShorten || forms.size() == 0 || textExtent(dc, "Ag").y > box.y)
        return {};
    const wxString shortened = wxControl::Ellipsize(*std::prev(forms.end()), dc, wxELLIPSIZE_END, box.x);
    // An ellipsis with nothing before it tells nothing.
    return shortened.length() > 1 && fits(shortened) ? shortened : wxString();
}

void drawTextCentredOn(wxDC& dc, const wxString& text, wxPoint centre)
{
    if (text.empty())
        return;
    const wxPoint at = centre - textExtent(dc, text) / 2;
    drawText(dc, text, at.x, at.y);
}

void drawTextBelow(wxDC& dc, const wxString& text, wxPoint topCentre)
{
    if (!text.empty())
        drawText(dc, text, topCentre.x - textExtent(dc, text).x / 2, topCentre.y);
}

void setSolidColour(wxDC& dc, eRgb colour)
{
    dc.SetPen(toColour(colour));
    dc.SetBrush(toColour(colour));
}
