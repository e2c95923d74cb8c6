#include "UI/Video/Overlay/Gauge.h"

#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/ChannelRef.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <map>

#include <wx/dcmemory.h>

namespace {

constexpr eRgb kShapeColour{0, 255, 0};
constexpr int kOpaqueDepth = 24;

}  // namespace

void eGauge::place(const wxRect& box)
{
    m_box = box;
    invalidate();
}

void eGauge::draw(wxDC& dc, const eCursorTicks& ticks)
{
    if (isEmpty())
        return;
    dc.SetTextForeground(toColour(kGaugeTextColour));
    paint(dc, ticks);
}

void eGauge::drawShape(wxDC& dc) const
{
    if (isEmpty())
        return;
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

void eGauge::drawStatic(wxDC& dc, const wxRect& area, const wxString& key)
{
    if (area.IsEmpty())
        return;
    if (!m_static.IsOk() || area != m_staticArea || key != m_staticKey) {
        m_staticArea = area;
        m_staticKey = key;
        m_static.CreateWithDIPSize(area.GetSize(), dc.GetContentScaleFactor(), kOpaqueDepth);
        {
            wxMemoryDC cache(m_static);
            cache.SetBackground(*wxBLACK_BRUSH);
            cache.Clear();
            cache.SetTextForeground(toColour(kGaugeTextColour));
            paintStatic(cache, {m_box.GetPosition() - area.GetPosition(), m_box.GetSize()});
        }
        m_static.SetMask(new wxMask(m_static, *wxBLACK));
    }
    dc.DrawBitmap(m_static, area.GetPosition(), true);
}

eGaugeReading::eGaugeReading(eChannelRef& channel, std::optional<int> tick)
{
    channel.resolve();
    eChannelReader reader(channel.id);
    const eRawRange limits = reader.displayRawRange();
    raw = tick ? reader.valueAtTick(*tick) : 0;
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

namespace {

/// Made once for each size, and never destroyed, because the toolkit goes first.
const wxFont& boldFont(int pointSize)
{
    static auto* fonts = new std::map<int, wxFont>;
    auto found = fonts->find(pointSize);
    if (found == fonts->end())
        found = fonts->emplace(pointSize, wxFontInfo(pointSize).Bold()).first;
    return found->second;
}

/// The sizes that fitted, for the texts that stay, such as captions, and the last few values. The screen's resolution
/// turns points into pixels.
struct eFittedSizes {
    static constexpr std::size_t kMostTexts = 512;
    std::map<std::tuple<int, int, int, int, wxString>, int> sizes;
};

}  // namespace

void setFittingFont(wxDC& dc, wxSize box, const wxString& text, int pointSize)
{
    static auto* fitted = new eFittedSizes;
    box.IncTo({1, 1});
    const std::tuple key{pointSize, box.x, box.y, theScreenDpi.y, text};
    auto found = fitted->sizes.find(key);
    if (found == fitted->sizes.end()) {
        if (fitted->sizes.size() >= eFittedSizes::kMostTexts)
            fitted->sizes.clear();
        dc.SetFont(boldFont(pointSize));
        const wxSize extent = textExtent(dc, text);
        const double excess = std::max(static_cast<double>(extent.x) / box.x, static_cast<double>(extent.y) / box.y);
        found = fitted->sizes.emplace(key, excess > 1 ? std::max(1, static_cast<int>(pointSize / excess)) : pointSize)
                    .first;
    }
    dc.SetFont(boldFont(found->second));
}

void drawTextCentredOn(wxDC& dc, const wxString& text, wxPoint centre)
{
    dc.DrawText(text, centre - textExtent(dc, text) / 2);
}

void drawTextBelow(wxDC& dc, const wxString& text, wxPoint topCentre)
{
    dc.DrawText(text, topCentre.x - textExtent(dc, text).x / 2, topCentre.y);
}

void setSolidColour(wxDC& dc, eRgb colour)
{
    dc.SetPen(toColour(colour));
    dc.SetBrush(toColour(colour));
}
