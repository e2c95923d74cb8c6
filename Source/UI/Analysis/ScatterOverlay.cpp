#include "UI/Analysis/ScatterOverlay.h"

#include "Engine/Analysis/ChannelValueText.h"
#include "UI/Analysis/CursorColours.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

#include <span>

namespace {

constexpr int kCrossArm = 8;
constexpr int kCrossThickness = 3;
constexpr std::string_view kLongDashed = "############......";

constexpr eRgb kLegendOutline{80, 80, 80};
constexpr int kLegendPoints = 11;
constexpr int kLegendGap = 4;
constexpr int kLegendRows = 3;
constexpr int kSwatchSize = 4;
constexpr double kLegendInset = 0.04;  // of the canvas
// The most of the plot that the legend may cover.
constexpr double kLegendWidthShare = 0.6;
constexpr double kLegendHeightShare = 0.75;

std::optional<wxPoint> pixelOf(const eScatterLayout& layout, const eScatterPlot& plot, const eScatterReadout& readout)
{
    if (!readout.x || (plot.y.hasData && !readout.y))
        return std::nullopt;
    return wxPoint(layout.xAt(plot.x.fractionOf(*readout.x)), layout.yAt(plot.y.fractionOf(readout.y.value_or(0))));
}

void drawTrace(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot,
               const std::deque<eScatterReadout>& trace, int width)
{
    const wxDCClipper clipper(dc, wxRect(layout.frame).Inflate(width));
    const int length = static_cast<int>(trace.size());
    for (int slot = 1; slot < length; ++slot) {
        const std::optional<wxPoint> from = pixelOf(layout, plot, trace[slot - 1]);
        const std::optional<wxPoint> to = pixelOf(layout, plot, trace[slot]);
        if (from && to) {
            dc.SetPen(wxPen(cursorTraceColour(slot, length), width));
            dc.DrawLine(*from, *to);
        }
    }
}

void drawCross(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot, const eScatterReadout& readout,
               const wxColour& colour)
{
    const std::optional<wxPoint> centre = pixelOf(layout, plot, readout);
    if (!centre)
        return;
    constexpr int kHalf = kCrossThickness / 2;
    const wxRect& frame = layout.frame;
    const bool isInX = plot.x.contains(*readout.x);
    const bool isInY = plot.y.contains(readout.y.value_or(0));
    if (isInX && isInY) {
        fillRect(dc, wxRect(*centre, *centre).Inflate(kCrossArm, kHalf), colour);
        fillRect(dc, wxRect(*centre, *centre).Inflate(kHalf, kCrossArm), colour);
    }
    if (isInX)
        drawPatternLines(dc, std::array{uprightLine(centre->x, frame.y, layout.yAt(0))}, colour, kLongDashed);
    if (isInY)
        drawPatternLines(dc, std::array{levelLine(frame.x, frame.x + frame.width, centre->y)}, colour, kLongDashed);

    if (readout.colour && plot.colour.contains(*readout.colour) && !layout.colourBar.IsEmpty()) {
        const int y = layout.yAt(plot.colour.fractionOf(*readout.colour));
        // It grows with the bar, whose width grows with the text.
        const int thickness = scaledX(kCrossThickness);
        fillRect(dc, {layout.colourBar.x, y - thickness / 2, layout.colourBar.width, thickness}, colour);
    }
}

struct eLegendColumn {
    std::array<wxString, kLegendRows> texts;
    wxColour swatch;  ///< before each row, if valid
    int width = 0;
};

std::vector<eLegendColumn> legendColumns(const eScatterPlot& plot, const eScatterSettings& settings,
                                         const eScatterCursor& cursor)
{
    eLegendColumn base{.swatch = plot.comparesLaps ? kBaseLapMark() : wxColour()};
    eLegendColumn compared{.swatch = kComparedLapMark()};
    eLegendColumn units;
    const auto fillRow = [&](int row, const eScatterAxis& axis, std::optional<int> eScatterReadout::*value) {
        const eChannelReader reader(axis.channel.id);
        if (!reader.hasData())
            return;
        const auto textOf = [&](std::optional<int> raw) -> wxString {
            return raw ? reader.channel().formatRaw(*raw) : wxString(kNoValueText);
        };
        base.texts[row] = textOf(cursor.base.*value);
        compared.texts[row] = textOf(cursor.compared.*value);
        units.texts[row] = bracketedUnitText(axis.channel);
    };
    fillRow(0, settings.x, &eScatterReadout::x);
    fillRow(1, settings.y, &eScatterReadout::y);
    fillRow(2, settings.colour, &eScatterReadout::colour);

    const eLegendColumn labels{.texts = {"x: ", "y: ", "c: "}};
    if (plot.comparesLaps)
        return {labels, base, compared, units};
    return {labels, base, units};
}

wxPoint legendCorner(const eScatterLayout& layout, wxSize box, eLegendPlacement placement)
{
    const bool isRight = placement == eLegendPlacement::TopRight || placement == eLegendPlacement::BottomRight;
    const bool isBottom = placement == eLegendPlacement::BottomLeft || placement == eLegendPlacement::BottomRight;
    const wxSize inset = layout.size * kLegendInset;
    const wxSize room = layout.frame.GetSize() - box;
    return layout.frame.GetTopLeft() +
           wxPoint(isRight ? room.x - inset.x : inset.x, isBottom ? room.y - inset.y : inset.y);
}

void drawLegendColumn(wxDC& dc, const eLegendColumn& column, wxPoint position, int rowHeight, int rows)
{
    for (const wxString& text : std::span(column.texts).first(rows)) {
        int x = position.x;
        if (column.swatch.IsOk()) {
            dc.SetPen(column.swatch);
            dc.SetBrush(column.swatch);
            dc.DrawEllipse(x, position.y + (rowHeight - kSwatchSize) / 2, kSwatchSize, kSwatchSize);
            x += kSwatchSize + kLegendGap;
        }
        drawText(dc, text, x, position.y);
        position.y += rowHeight;
    }
}

}  // namespace

void drawCursorAndTrace(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot,
                        const eScatterSettings& settings, const eScatterCursor& cursor)
{
    if (settings.traceWidth > 0 && cursor.base.x)
        drawTrace(dc, layout, plot, cursor.trace, settings.traceWidth);
    drawCross(dc, layout, plot, cursor.base, plot.comparesLaps ? kBaseLapMark() : kCursorCross());
    drawCross(dc, layout, plot, cursor.compared, kComparedLapMark());
}

wxRect drawScatterLegend(wxDC& dc, const eScatterLayout& layout, const eScatterPlot& plot,
                         const eScatterSettings& settings, const eScatterCursor& cursor)
{
    if (settings.legendPlacement == eLegendPlacement::Off || !(plot.x.hasData || plot.y.hasData || plot.colour.hasData))
        return {};

    // The readout keeps to its corner of a small plot: it writes as small as the scales' numbers where its rows would
    // not fit otherwise, and leaves out the rows below the first that the plot is too low for; then the units give
    // way. A readout of the X value alone keeps clear of the plot's middle, and where the values alone are too wide
    // for it there is none, for a value is never cut.
    const wxSize inset = layout.size * kLegendInset;
    const wxSize room(
        std::min(static_cast<int>(layout.frame.width * kLegendWidthShare), layout.frame.width - inset.x),
        std::min(static_cast<int>(layout.frame.height * kLegendHeightShare), layout.frame.height - inset.y));
    const std::vector<eLegendColumn> allColumns = legendColumns(plot, settings, cursor);
    const struct {
        bool small;  ///< as the scales' numbers
        int rows;
        bool units;
    } choices[] = {{false, kLegendRows, true},
                   {true, kLegendRows, true},
                   {true, kLegendRows, false},
                   {true, 2, true},
                   {true, 2, false},
                   {true, 1, true},
                   {true, 1, false}};
    const wxPoint middle = layout.frame.GetTopLeft() + layout.frame.GetSize() / 2;
    useText(dc, scatterLabelFont(), kTextColour());
    const int rowsInHeight = std::min(kLegendRows, (room.y - 2 * kLegendGap) / std::max(dc.GetCharHeight(), 1));
    std::optional<wxRect> chosen;
    std::vector<eLegendColumn> columns;
    int rows = 0;
    int rowHeight = 0;
    for (const auto& choice : choices) {
        if (choice.rows != rowsInHeight)
            continue;
        useText(dc, choice.small ? scatterLabelFont() : wxFont(wxFontInfo(kLegendPoints)), kTextColour());
        rowHeight = dc.GetCharHeight();
        columns = allColumns;
        if (!choice.units)
            columns.pop_back();
        wxSize size(kLegendGap, 2 * kLegendGap + choice.rows * rowHeight);
        for (eLegendColumn& column : columns) {
            for (const wxString& text : std::span(column.texts).first(choice.rows))
                column.width = std::max(column.width, textExtent(dc, text).x);
            column.width += kLegendGap + (column.swatch.IsOk() ? kSwatchSize + kLegendGap : 0);
            size.x += column.width;
        }
        if (size.x > room.x || size.y > room.y)
            continue;
        const wxRect box(legendCorner(layout, size, settings.legendPlacement), size);
        if (!layout.frame.Contains(box) || (choice.rows < 2 && box.Contains(middle)))
            continue;
        chosen = box;
        rows = choice.rows;
        break;
    }
    if (!chosen)
        return {};
    const wxRect box = *chosen;
    fillRect(dc, box, kWindowBackground());
    outlineRect(dc, box, toColour(kLegendOutline));
    wxPoint position = box.GetTopLeft() + wxPoint(kLegendGap, kLegendGap);
    for (const eLegendColumn& column : columns) {
        drawLegendColumn(dc, column, position, rowHeight, rows);
        position.x += column.width;
    }
    return box;
}
