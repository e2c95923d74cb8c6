#include "UI/Charts/ChartPainter.h"

#include "Engine/Base/Saturate.h"
#include "UI/Charts/ChartLayout.h"
#include "UI/Theme/Scale.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dc.h>

namespace {

constexpr eSchemeColour kGrid{{80, 80, 80}, {176, 176, 176}};
constexpr eSchemeColour kLegendBackground{{48, 48, 48}, {238, 238, 238}};

constexpr int kLineWidth = 2;
constexpr int kFrameWidth = 4;
constexpr int kSymbolRadius = 4;
constexpr int kLabelGap = 8;

/// Closer than this, grid lines and minor ticks run together, and a bar would be all outline.
constexpr int kLeastPixelsApart = 4;

void fillRect(wxDC& dc, const wxRect& rect, const wxColour& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(colour);
    dc.DrawRectangle(rect);
}

wxString fitted(const wxDC& dc, const wxString& text, int width)
{
    return wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, std::max(width, 1), wxELLIPSIZE_FLAGS_NONE);
}

/// The text, or as many of its words as fit the width followed by "…"; empty where not even its first word does.
wxString wholeWords(const wxDC& dc, const wxString& text, int width)
{
    if (dc.GetTextExtent(text).x <= width)
        return text;
    wxArrayString words = wxSplit(text, ' ', '\0');
    for (words.pop_back(); !words.empty(); words.pop_back()) {
        const wxString shortened = wxJoin(words, ' ', '\0') + wxString::FromUTF8("\u2026");
        if (dc.GetTextExtent(shortened).x <= width)
            return shortened;
    }
    return {};
}

void drawGrid(wxDC& dc, const ePlotFrame& frame)
{
    const eChartPlot& plot = *frame.plot;
    const wxRect& area = frame.area;
    for (const int step : stepsApart(plot.xAxis, frame.bounds.width, kLeastPixelsApart))
        fillRect(dc, {frame.xOf(plot.xAxis.valueAtStep(step)), area.y, 1, area.height}, kGrid());
    for (const int step : stepsApart(plot.yAxis, frame.bounds.height, dc.GetCharHeight()))
        fillRect(dc, {area.x, frame.yOf(plot.yAxis.valueAtStep(step)), area.width, 1}, kGrid());
}

void drawMinorTicks(wxDC& dc, const ePlotFrame& frame)
{
    eNumberAxis minor = frame.plot->yAxis;
    if (minor.minorIntervals <= 0)
        return;
    minor.fixedTickInterval = minor.tickInterval() / minor.minorIntervals;
    if (minor.tickCount() > frame.bounds.height / kLeastPixelsApart)
        return;
    const int length = scaledX(kChartTickLength) / 2;
    for (int step = 0; step < minor.tickCount(); ++step)
        fillRect(dc, {frame.area.x - length, frame.yOf(minor.valueAtStep(step)), length, 1}, kGrid());
}

void drawVerticalAxis(wxDC& dc, const ePlotFrame& frame)
{
    const eNumberAxis& axis = frame.plot->yAxis;
    const wxRect& area = frame.area;
    const int tick = scaledX(kChartTickLength);
    fillRect(dc, {area.x, area.y, 1, area.height}, kGrid());
    drawMinorTicks(dc, frame);
    for (const int step : stepsApart(axis, frame.bounds.height, dc.GetCharHeight())) {
        const int y = frame.yOf(axis.valueAtStep(step));
        const wxString label = axis.label(step);
        const wxSize extent = dc.GetTextExtent(label);
        fillRect(dc, {area.x - tick, y, tick, 1}, kGrid());
        dc.DrawText(label, area.x - tick - scaledX(kChartTextGap) - extent.x, y - extent.y / 2);
    }
}

/// Plots that are too low for a title each share the first one's, centred on them all within the title's column.
void drawAxisTitles(wxDC& dc, const eChartLayout& layout)
{
    const wxRect& column = layout.yTitleColumn;
    if (layout.yTitlesLevel) {
        for (const ePlotFrame& frame : layout.frames) {
            const wxString& title = frame.plot->yAxis.title;
            dc.DrawText(title, column.x, frame.area.y + (frame.area.height - dc.GetTextExtent(title).y) / 2);
        }
        return;
    }
    const auto draw = [&](const wxString& title, const wxRect& beside) {
        const wxString text = wholeWords(dc, title, column.height);
        if (text.empty())
            return;
        const int length = dc.GetTextExtent(text).x;
        const int top =
            std::max(std::min(beside.y + (beside.height - length) / 2, column.GetBottom() + 1 - length), column.y);
        dc.DrawRotatedText(text, column.x, top + length, 90);
    };
    const ePlotFrame& first = layout.frames.front();
    if (dc.GetTextExtent(first.plot->yAxis.title).x > first.area.height)
        return draw(first.plot->yAxis.title, first.area + layout.frames.back().area);
    for (const ePlotFrame& frame : layout.frames)
        draw(frame.plot->yAxis.title, frame.area);
}

void drawHorizontalLabels(wxDC& dc, const eChartLayout& layout, int chartHeight)
{
    const ePlotFrame& frame = layout.frames.back();
    const eNumberAxis& axis = frame.plot->xAxis;
    const int tick = scaledY(kChartTickLength);
    const int top = frame.area.GetBottom() + tick + scaledY(kChartTextGap);
    const int besideEachOther = axis.skipsLabels ? layout.xLabelSize.x + scaledX(kLabelGap) : 1;
    for (const int step :
         stepsApart(axis, frame.bounds.width, layout.xLabelsUpright ? layout.xLabelSize.y : besideEachOther)) {
        const int x = frame.xOf(axis.valueAtStep(step));
        const wxString label =
            layout.xLabelsUpright ? fitted(dc, axis.label(step), chartHeight - top) : axis.label(step);
        const wxSize extent = dc.GetTextExtent(label);
        fillRect(dc, {x, frame.area.GetBottom() + 1, 1, tick}, kGrid());
        if (layout.xLabelsUpright)
            dc.DrawRotatedText(label, x - extent.y / 2, top + extent.x, 90);
        else
            dc.DrawText(label, x - extent.x / 2, top);
    }
}

void drawBars(wxDC& dc, const ePlotFrame& frame, const eBarSeries& bars)
{
    const wxDCClipper clipper(dc, frame.area);
    const wxColour colour = toColour(bars.colour);
    const wxBrush brush(colour, bars.hatched ? wxBRUSHSTYLE_CROSSDIAG_HATCH : wxBRUSHSTYLE_SOLID);

    // One hatching covers another, so only its outline shows how high the lower bar is.
    const wxPen outline(bars.hatched ? colour : *wxBLACK);
    for (int index = 0; index < std::ssize(bars.heights); ++index) {
        if (bars.heights[index] <= frame.plot->yAxis.minimum)
            continue;
        const wxRect rect = frame.barRect(bars, index);
        if (rect.width < kLeastPixelsApart || rect.height < kLeastPixelsApart) {
            fillRect(dc, rect, colour);
            continue;
        }
        dc.SetPen(outline);
        dc.SetBrush(brush);
        dc.DrawRectangle(rect);
    }
}

/// A circle, a square, a triangle or a diamond.
void drawSymbol(wxDC& dc, wxPoint centre, std::size_t shape)
{
    const int r = scaledX(kSymbolRadius);
    const std::array<std::vector<wxPoint>, 4> outlines{{{},
                                                        {{-r, -r}, {r, -r}, {r, r}, {-r, r}},
                                                        {{0, -r - 1}, {r + 1, r}, {-r - 1, r}},
                                                        {{0, -r - 1}, {r + 1, 0}, {0, r + 1}, {-r - 1, 0}}}};
    const std::vector<wxPoint>& outline = outlines[shape % outlines.size()];
    if (outline.empty())
        dc.DrawCircle(centre, r);
    else
        dc.DrawPolygon(static_cast<int>(outline.size()), outline.data(), centre.x, centre.y);
}

void drawLine(wxDC& dc, const ePlotFrame& frame, const eLineSeries& line, std::size_t shape)
{
    std::vector<wxPoint> points;
    points.reserve(line.points.size());
    for (const wxRealPoint& point : line.points)
        points.emplace_back(frame.xOf(point.x), frame.yOf(point.y));

    const wxColour colour = toColour(line.colour);
    dc.SetPen(wxPen(colour, scaledX(kLineWidth)));
    if (points.size() > 1)
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    dc.SetPen(colour);
    dc.SetBrush(colour);
    for (const wxPoint& point : points)
        drawSymbol(dc, point, shape);
}

void drawPlot(wxDC& dc, const ePlotFrame& frame)
{
    const eChartPlot& plot = *frame.plot;
    drawGrid(dc, frame);
    if (plot.frameColour) {
        dc.SetPen(wxPen(toColour(*plot.frameColour), kFrameWidth));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(frame.area);
    }
    for (const eBarSeries& bars : plot.bars)
        drawBars(dc, frame, bars);
    for (std::size_t index = 0; index < plot.lines.size(); ++index)
        drawLine(dc, frame, plot.lines[index], index);
}

void drawLegend(wxDC& dc, const eChart& chart, const eChartLayout& layout)
{
    if (!layout.legendBox.IsEmpty())
        fillRect(dc, layout.legendBox, kLegendBackground());
    for (std::size_t index = 0; index < std::min(chart.legend.size(), layout.legendTexts.size()); ++index) {
        const eLegendEntry& entry = chart.legend[index];
        dc.SetTextForeground(toColour(entry.colour.value_or(kTextColour.rgb())));
        dc.DrawText(fitted(dc, entry.text, layout.title.width), layout.legendTexts[index]);
    }
}

}  // namespace

void paintChart(wxDC& dc, wxSize size, const eChart& chart)
{
    fillRect(dc, wxRect(size), kChartBackground());
    const eChartLayout layout(dc, chart, size);
    if (layout.frames.empty())
        return;

    dc.SetTextForeground(kTextColour());
    dc.SetFont(chartTitleFont(layout.titlePoints));
    if (layout.title.height > 0)
        dc.DrawLabel(layout.titleText, layout.title, wxALIGN_CENTRE);

    dc.SetFont(chartLabelFont());
    drawHorizontalLabels(dc, layout, size.y);
    drawAxisTitles(dc, layout);
    for (const ePlotFrame& frame : layout.frames) {
        drawVerticalAxis(dc, frame);
        drawPlot(dc, frame);
    }
    drawLegend(dc, chart, layout);
}
