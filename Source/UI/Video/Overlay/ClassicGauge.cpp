#include "UI/Video/Overlay/ClassicGauge.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/Colours.h"

#include <numbers>

#include <wx/dc.h>

namespace {

constexpr eRgb kArcColour{0, 100, 200};
constexpr eSchemeColour kBaseLapOutline{{235, 0, 0}, {241, 121, 39}};

/// The dial runs clockwise from six o'clock, which in the toolkit's degrees is also 270.
constexpr double kFullSweep = 270;

// As parts of the radius.
constexpr double kArcWidth = 0.16;
constexpr double kShapeArcWidth = 0.15;
constexpr double kOuterRingGrowth = 0.3;

constexpr int kInset = 10;
constexpr int kLabelHeight = 20;

struct eDial {
    eDial(const wxRect& box, bool comparing)
    {
        const int size = box.IsEmpty() ? std::max(box.width, box.height) : std::min(box.width, box.height);
        const int labelGap = comparing ? 10 : 5;
        const auto reduced = [](int length, int by) { return length > by ? length - by : length; };
        radius = reduced(reduced(size, labelGap / 2), kInset);
        centre = box.GetPosition() + wxPoint(radius, radius);
        side = std::max(0, static_cast<int>(std::numbers::sqrt2 * radius) - kInset);

        const int growth = static_cast<int>(kOuterRingGrowth * radius);
        ring = {box.x, box.y, 2 * radius, 2 * radius};
        outerRing = {box.x - growth / 2, box.y - growth / 2, 2 * radius + growth, 2 * radius + growth};
        label = {box.x, box.y + 2 * radius + labelGap, 2 * radius + 1, kLabelHeight + 1};
    }

    [[nodiscard]] wxRect valueBox() const { return wxRect(centre, wxSize(1, 1)).Inflate(side / 2, side / 4); }

    // While laps are compared.
    [[nodiscard]] wxRect bothBoxes() const { return {centre.x - side / 2, centre.y - side / 2, side, side}; }
    [[nodiscard]] wxRect upperBox() const { return {centre.x - side / 2, centre.y - side / 2, side, side / 2 - 2}; }
    [[nodiscard]] wxRect lowerBox() const { return {centre.x - side / 2, centre.y + 2, side, side / 2 - 2}; }

    [[nodiscard]] wxPen pen(const wxColour& colour, double width) const
    {
        return {colour, static_cast<int>(width * radius)};
    }

    int radius;
    int side;  ///< of the square that fits inside the ring
    wxPoint centre;
    wxRect ring;
    wxRect outerRing;
    wxRect label;
};

void drawArc(wxDC& dc, const wxRect& ring, const wxPen& pen, double fraction = 1)
{
    // To the toolkit an arc that ends where it starts is a whole circle.
    if (fraction <= 0)
        return;
    const wxDCPenChanger usePen(dc, pen);
    const wxDCBrushChanger noFill(dc, *wxTRANSPARENT_BRUSH);
    dc.DrawEllipticArc(ring.GetPosition(), ring.GetSize(), kFullSweep * (1 - fraction), kFullSweep);
}

void drawBox(wxDC& dc, const wxRect& box)
{
    if (!box.IsEmpty())
        dc.DrawRoundedRectangle(box, kGaugeCornerRadius);
}

void drawValues(wxDC& dc, const eDial& dial, const eGaugeTexts& texts, bool comparing)
{
    setFittingFont(dc, {dial.side - 2, dial.side}, texts.longer());
    if (!comparing) {
        drawBox(dc, dial.valueBox());
        drawTextCentredOn(dc, texts.value, dial.centre);
        return;
    }
    dc.SetPen(toColour(kComparedColour));
    drawBox(dc, dial.lowerBox());
    dc.SetPen(kBaseLapOutline());
    drawBox(dc, dial.upperBox());
    const wxPoint apart(0, dial.side / 4 + 1);
    drawTextCentredOn(dc, texts.value, dial.centre - apart);
    drawTextCentredOn(dc, texts.compared, dial.centre + apart);
}

}  // namespace

void eClassicGauge::paint(wxDC& dc, const eCursorTicks& ticks)
{
    const bool comparing = isComparing();
    const eDial dial(box(), comparing);
    const eGaugeTexts texts(m_channel, ticks, comparing);
    m_caption = gaugeCaption(m_channel);
    const wxRect rings = wxRect(comparing ? dial.outerRing : dial.ring).Inflate(ceilToInt(kArcWidth * dial.radius) + 1);
    drawStatic(dc, rings.Union(wxRect(dial.label).Inflate(1)), m_caption + (comparing ? "\n2" : "\n1"));

    drawArc(dc, dial.ring, dial.pen(toColour(kArcColour), kArcWidth), eGaugeReading(m_channel, ticks.base).fraction());
    if (comparing) {
        drawArc(dc, dial.outerRing, dial.pen(toColour(kComparedColour), kArcWidth),
                eGaugeReading(m_channel, ticks.compared).fraction());
    }
    setSolidColour(dc, kGaugeBodyColour);
    drawValues(dc, dial, texts, comparing);
}

void eClassicGauge::paintStatic(wxDC& dc, const wxRect& box)
{
    const bool comparing = isComparing();
    const eDial dial(box, comparing);
    const wxPen body = dial.pen(toColour(kGaugeBodyColour), kArcWidth);
    drawArc(dc, dial.ring, body);
    if (comparing)
        drawArc(dc, dial.outerRing, body);

    setSolidColour(dc, kGaugeBodyColour);
    drawBox(dc, dial.label);
    setFittingFont(dc, {2 * dial.radius - 4, kLabelHeight}, m_caption);
    drawTextCentredOn(dc, m_caption, {dial.centre.x, dial.label.y + kLabelHeight / 2 + 1});
}

void eClassicGauge::paintShape(wxDC& dc, const wxRect& box) const
{
    const eDial dial(box, isComparing());
    const wxPen pen = dial.pen(dc.GetPen().GetColour(), kShapeArcWidth);
    drawArc(dc, dial.ring, pen);
    if (isComparing())
        drawArc(dc, dial.outerRing, pen);
    drawBox(dc, isComparing() ? dial.bothBoxes() : dial.valueBox());
    drawBox(dc, dial.label);
}
