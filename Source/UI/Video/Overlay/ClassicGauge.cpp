#include "UI/Video/Overlay/ClassicGauge.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <cmath>
#include <numbers>

#include <wx/dc.h>

namespace {

constexpr eRgb kArcColour{0, 100, 200};

/// The dial runs clockwise from six o'clock, which in the toolkit's degrees is also 270.
constexpr double kFullSweep = 270;

// As parts of the radius.
constexpr double kArcWidth = 0.16;
constexpr double kShapeArcWidth = 0.15;
/// Half as thick as the base lap's, the compared lap's ring keeps within the dial's room, just outside the other.
constexpr double kComparedArcWidth = 0.08;
constexpr double kOuterRingGrowth = 0.3;

constexpr int kInset = 10;
constexpr int kLabelHeight = 20;  // at a text scale of 1
constexpr int kLabelMargin = 2;

/// Below a small dial, as high as a text needs but no higher than the dial's radius allows.
int labelHeight(int radius, double pointScale)
{
    return std::min(static_cast<int>(scaledY(kLabelHeight) * pointScale), radius);
}

struct eDial {
    eDial(const wxRect& box, bool comparing, double pointScale)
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
        outerTrack = wxRect(outerRing).Deflate(static_cast<int>(kComparedArcWidth * radius) / 2 + 1);
        label = {box.x, box.y + 2 * radius + labelGap, 2 * radius + 1, labelHeight(radius, pointScale) + 1};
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

    /// How far the pen of the inner ring reaches beyond it, with a pixel for the smoothing of its edges.
    [[nodiscard]] int penReach() const { return static_cast<int>(kArcWidth * radius) / 2 + 1; }

    /// All that the rings may paint.
    [[nodiscard]] wxRect rings(bool comparing) const
    {
        const wxRect inner = wxRect(ring).Inflate(penReach());
        return comparing ? inner.Union(outerRing) : inner;
    }

    int radius;
    int side;  ///< of the square that fits inside the ring
    wxPoint centre;
    wxRect ring;
    wxRect outerRing;
    wxRect outerTrack;  ///< the square of the compared lap's ring, whose pen stays within `outerRing`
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

/// The value's box, or while laps are compared one for each lap, marked in its colour.
void drawValueBoxes(wxDC& dc, const eDial& dial, bool comparing)
{
    if (!comparing) {
        drawBox(dc, dial.valueBox());
        return;
    }
    dc.SetPen(toColour(kComparedColour));
    drawBox(dc, dial.lowerBox());
    dc.SetPen(kBaseLapMark());
    drawBox(dc, dial.upperBox());
}

void drawValues(wxDC& dc, const eDial& dial, const eGaugeTexts& texts, bool comparing, const eGauge& gauge)
{
    // Each value within its box, both at the size of the longer, or neither.
    const wxSize room(dial.side - 2, comparing ? dial.side / 2 - 2 : dial.valueBox().height);
    if (fitText(dc, room, {texts.longer()}, gauge.points(kGaugePointSize), false, gauge.points(kSmallestGaugePointSize))
            .empty())
        return;
    if (!comparing) {
        drawTextCentredOn(dc, texts.value, dial.centre);
        return;
    }
    const wxRect upper = dial.upperBox();
    const wxRect lower = dial.lowerBox();
    drawTextCentredOn(dc, texts.value, upper.GetPosition() + upper.GetSize() / 2);
    drawTextCentredOn(dc, texts.compared, lower.GetPosition() + lower.GetSize() / 2);
}

}  // namespace

/// The value's box is half as high as the square inside the ring, the label's as high as a line.
wxSize eClassicGauge::leastSize(int smallestPoints)
{
    const int line = gaugeLineHeight(smallestPoints);
    const int value = widestGaugeText(typicalValueTexts(m_channel), smallestPoints) + 2;
    // While laps are compared, each value has half of that height.
    const int side = std::max(isComparing() ? 2 * line + 6 : 5 * line / 2 + 4, value);
    m_channel.resolve();
    const int label = gaugeTextExtent(m_channel.name, smallestPoints).x + 2 * kLabelMargin;
    const int radius = std::max(
        {static_cast<int>(std::ceil((side + kInset) / std::numbers::sqrt2)), (label + 1) / 2, line + kLabelMargin});
    return {0, radius + kInset + 5};
}

wxString eClassicGauge::stillKey()
{
    m_channel.resolve();
    return wxString::Format("%d %u\n", static_cast<int>(isComparing()), kBaseLapMark().GetRGB()) +
           gaugeCaption(m_channel) + '\n' + m_channel.name;
}

void eClassicGauge::paintStill(wxDC& dc)
{
    const bool comparing = isComparing();
    const eDial dial(box(), comparing, pointScale());
    drawArc(dc, dial.ring, dial.pen(toColour(kGaugeBodyColour), kArcWidth));
    if (comparing)
        drawArc(dc, dial.outerTrack, dial.pen(toColour(kGaugeBodyColour), kComparedArcWidth));

    setSolidColour(dc, kGaugeBodyColour);
    drawBox(dc, dial.label);
    m_channel.resolve();
    const wxString caption = fit(dc, dial.label.GetSize() - wxSize(2 * kLabelMargin, kLabelMargin),
                                 {gaugeCaption(m_channel), m_channel.name});
    drawTextCentredOn(dc, caption, dial.label.GetPosition() + dial.label.GetSize() / 2);
    drawValueBoxes(dc, dial, comparing);
}

void eClassicGauge::paint(wxDC& dc, const eCursorTicks& ticks)
{
    const bool comparing = isComparing();
    const eDial dial(box(), comparing, pointScale());
    {
        // The label lies over the start of the rings.
        const wxRect rings = dial.rings(comparing);
        const wxDCClipper aboveLabel(dc, wxRect(rings.x, rings.y, rings.width, std::max(0, dial.label.y - rings.y)));
        drawArc(dc, dial.ring, dial.pen(toColour(kArcColour), kArcWidth),
                eGaugeReading(m_channel, ticks.base).fraction());
        if (comparing) {
            drawArc(dc, dial.outerTrack, dial.pen(toColour(kComparedColour), kComparedArcWidth),
                    eGaugeReading(m_channel, ticks.compared).fraction());
        }
    }
    drawValues(dc, dial, eGaugeTexts(m_channel, ticks, comparing), comparing, *this);
}

wxRect eClassicGauge::extent() const
{
    // The ring of the compared lap reaches out of the box, and the pen of the other out of its square; the label
    // hangs below the dial.
    const eDial dial(box(), true, pointScale());
    const eDial single(box(), false, pointScale());
    return dial.rings(true).Union(single.rings(false)).Union(dial.label).Union(single.label);
}

void eClassicGauge::paintShape(wxDC& dc, const wxRect& box) const
{
    const eDial dial(box, isComparing(), pointScale());
    drawArc(dc, dial.ring, dial.pen(dc.GetPen().GetColour(), kShapeArcWidth));
    if (isComparing())
        drawArc(dc, dial.outerTrack, dial.pen(dc.GetPen().GetColour(), kComparedArcWidth));
    drawBox(dc, isComparing() ? dial.bothBoxes() : dial.valueBox());
    drawBox(dc, dial.label);
}
