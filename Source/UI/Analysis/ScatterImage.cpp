#include "UI/Analysis/ScatterImage.h"

#include "Engine/Base/Numbers.h"
#include "UI/Analysis/ChannelLabel.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

#include <algorithm>
#include <wx/image.h>

namespace {

// The grid's lines stand out from the plot the more, the rounder their values: on the light scheme's plot as
// darker greys, where the dark scheme's lighter ones would vanish.
constexpr eSchemeColour kOrdinaryLine{{112, 112, 112}, {112, 112, 112}};
constexpr eSchemeColour kDecadeLine{{224, 224, 224}, {48, 48, 48}};
constexpr eSchemeColour kZeroLine{{255, 255, 255}, {0, 0, 0}};
constexpr eRgb kMarkerOutline{60, 60, 60};

constexpr int kColourLabelGap = 11;
constexpr int kColourTitleInset = 11;

double fractionOfValue(const eScatterScale& scale, double value)
{
    return (value - scale.minimum()) / (scale.maximum() - scale.minimum());
}

void drawGridLine(wxDC& dc, const wxRect& line, double value, const eValueScale& ticks)
{
    const bool isDecade = std::llround(value / ticks.power) % 10 == 0;
    if (value == 0)
        fillRect(dc, line, kZeroLine());
    else
        drawPatternLines(dc, {&line, 1}, isDecade ? kDecadeLine() : kOrdinaryLine(), kDotted);
}

void drawGrid(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot)
{
    const wxRect& frame = layout.frame;
    for (const double value : layout.yTicks.values) {
        const int y = layout.yAt(fractionOfValue(plot.y, value));
        drawGridLine(dc, levelLine(frame.x, frame.x + frame.width, y), value, layout.yTicks);
    }
    for (const double value : layout.xTicks.values) {
        const int x = layout.xAt(fractionOfValue(plot.x, value));
        drawGridLine(dc, uprightLine(x, frame.y, frame.y + frame.height), value, layout.xTicks);
    }
}

void drawUprightLabels(wxDC& dc, const eScatterLayout& layout, const eScatterScale& scale, const eValueScale& ticks,
                       int right)
{
    for (const double value : ticks.values) {
        const wxString label = formatFixed(value, ticks.decimals);
        const wxSize extent = textExtent(dc, label);
        drawText(dc, label, right - extent.x, layout.yAt(fractionOfValue(scale, value)) - extent.y / 2);
    }
}

/// Leaves out a label that would run into the one before it.
void drawLevelLabels(wxDC& dc, const eScatterLayout& layout, const eScatterScale& scale)
{
    int firstFreeX = 0;
    for (const double value : layout.xTicks.values) {
        const wxString label = formatFixed(value, layout.xTicks.decimals);
        const int width = textExtent(dc, label).x;
        const int x = layout.xAt(fractionOfValue(scale, value)) - width / 2;
        if (x >= firstFreeX) {
            drawText(dc, label, x, layout.yAt(0) + layout.numbersDrop);
            firstFreeX = x + width + eScatterLayout::labelGap();
        }
    }
}

void drawColourBar(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot)
{
    const wxRect& bar = layout.colourBar;
    for (int i = 0; i < eScatterPlot::kPaletteSize; ++i) {
        const int middle = layout.yAt(0) - layout.frame.height * i / eScatterPlot::kPaletteSize;
        fillRect(dc, {bar.x, middle - bar.width / 2, bar.width, bar.width}, toColour(plot.palette[i]));
    }
}

/// A marker, as the offsets of its pixels in an image of a given width.
struct eMarkerStamp {
    eMarkerStamp(int radius, int imageWidth)
    {
        // With an outline, the smallest markers would cover each other's colour and merge with the dark background.
        if (radius == 1) {
            inside = {-imageWidth, -1, 0, 1, imageWidth};
            return;
        }
        for (int y = -radius; y <= radius; ++y) {
            for (int x = -radius; x <= radius; ++x) {
                if (const long distance = std::lround(std::hypot(x, y)); distance <= radius)
                    (distance == radius ? outline : inside).push_back(y * imageWidth + x);
            }
        }
    }

    std::vector<int> outline;
    std::vector<int> inside;
};

void stamp(unsigned char* rgb, unsigned char* alpha, const std::vector<int>& offsets, eRgb colour)
{
    for (const std::ptrdiff_t offset : offsets) {
        rgb[3 * offset] = colour.red;
        rgb[3 * offset + 1] = colour.green;
        rgb[3 * offset + 2] = colour.blue;
        alpha[offset] = wxALPHA_OPAQUE;
    }
}

// The toolkit would take a second to draw the circles of an hour's log.
void drawPoints(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot, int radius)
{
    const wxRect area = wxRect(layout.frame).Inflate(radius + 1);
    wxImage image(area.GetSize());
    image.InitAlpha();
    unsigned char* const rgb = image.GetData();
    unsigned char* const alpha = image.GetAlpha();
    std::fill_n(alpha, area.width * area.height, wxALPHA_TRANSPARENT);

    const eMarkerStamp marker(radius, area.width);
    for (const eScatterPoint& point : plot.points) {
        const std::ptrdiff_t row = layout.yAt(plot.y.fractionOf(point.y)) - area.y;
        const std::ptrdiff_t centre = row * area.width + layout.xAt(plot.x.fractionOf(point.x)) - area.x;
        const eRgb fill = point.ofComparedLap ? kComparedLapMark.rgb() : plot.palette[point.colourIndex];
        stamp(rgb + 3 * centre, alpha + centre, marker.outline, kMarkerOutline);
        stamp(rgb + 3 * centre, alpha + centre, marker.inside, fill);
    }
    dc.DrawBitmap(wxBitmap(image), area.GetTopLeft());
}

/// Selects the title's font and colour, and shortens it to the room there is.
wxString prepareTitle(wxDC& dc, const eChannelRef& channel, int room)
{
    useText(dc, scatterTitleFont(), channelGraphColour(channel));
    return shortenedToFit(dc, channelAxisTitle(channel), room);
}

/// The start of a length centred on `centre`, moved as little as keeps it between `low` and `high`.
int placedBetween(int centre, int length, int low, int high)
{
    return std::max(low, std::min(centre - length / 2, high - length));
}

/// Each title keeps to a line of its own: the X title at the foot, below the X numbers; the Y title upright at the
/// left, left of the Y numbers and above the X title; the colour channel's at the top right, above the numbers and
/// right of the Y title.
void drawTitles(wxDC& dc, const eScatterLayout& layout, const eScatterSettings& settings)
{
    const wxRect& around = layout.titles;
    const wxSize& size = layout.size;
    const int inset = eScatterLayout::titleInset();
    const int gap = eScatterLayout::labelGap();

    const wxString x = prepareTitle(dc, settings.x.channel, size.x - 2 * inset);
    const int line = dc.GetCharHeight();
    if (layout.xTitleTop >= 0 && !x.empty()) {
        const int width = textExtent(dc, x).x;
        drawText(dc, x, placedBetween(around.x + around.width / 2, width, inset, size.x - inset), layout.xTitleTop);
    }

    const int yEnd = layout.xTitleTop - gap;
    const wxString y = prepareTitle(dc, settings.y.channel, yEnd);
    wxRect yTitle;
    if (!y.empty()) {
        const int length = textExtent(dc, y).x;
        yTitle = {inset, placedBetween(around.y + around.height / 2, length, 0, yEnd), line, length};
        dc.DrawRotatedText(y, yTitle.x, yTitle.GetBottom() + 1, 90);
    }

    if (!layout.colourTitleTop)
        return;
    const int top = *layout.colourTitleTop;
    const int left = yTitle.Intersects({0, top, size.x, line}) ? yTitle.GetRight() + 1 + gap : inset;
    const int right = size.x - scaledX(kColourTitleInset);
    const wxString colour = prepareTitle(dc, settings.colour.channel, right - left);
    drawText(dc, colour, right - textExtent(dc, colour).x, top);
}

}  // namespace

void drawPlotImage(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot, const eScatterSettings& settings)
{
    fillRect(dc, wxRect(layout.size), kPlotBackground());
    if (layout.frame.IsEmpty()) {
        // Too narrow for a plot, the titles still say what it would show.
        if (!layout.titles.IsEmpty())
            drawTitles(dc, layout, settings);
        return;
    }

    drawGrid(dc, layout, plot);
    useText(dc, scatterLabelFont(), kTextColour());
    if (layout.yNumbers)
        drawUprightLabels(dc, layout, plot.y, layout.yTicks, layout.frame.x - eScatterLayout::labelGap());
    if (layout.xNumbers)
        drawLevelLabels(dc, layout, plot.x);
    if (plot.colour.hasData && !layout.colourBar.IsEmpty()) {
        drawUprightLabels(dc, layout, plot.colour, layout.colourTicks, layout.colourBar.x - scaledX(kColourLabelGap));
        drawColourBar(dc, layout, plot);
    }
    drawPoints(dc, layout, plot, settings.pointSize);
    drawTitles(dc, layout, settings);
}
