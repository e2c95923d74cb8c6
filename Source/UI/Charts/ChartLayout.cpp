#include "UI/Charts/ChartLayout.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/Scale.h"

#include <wx/control.h>
#include <wx/dc.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kLabelPoints = 9;

constexpr int kBorder = 6;
constexpr int kLegendMargin = 2;
constexpr int kLegendEntryGap = 16;
constexpr int kLeastPlotLength = 8;

constexpr int kMostMeasuredLabels = 64;
constexpr double kFarthestFraction = 100;

int pixelsAlong(const eNumberAxis& axis, double value, int length)
{
    return roundToInt(std::clamp(axis.fractionOf(value), -kFarthestFraction, kFarthestFraction) * (length - 1));
}

/// Of thousands of labels, some stand for all.
wxSize widestLabelExtent(const wxDC& dc, const eNumberAxis& axis)
{
    wxSize widest(0, dc.GetCharHeight());
    const int stride = axis.tickCount() / kMostMeasuredLabels + 1;
    for (int step = axis.tickCount() - 1; step >= 0; step -= stride)
        widest.IncTo(dc.GetTextExtent(axis.label(step)));
    return widest;
}

/// What the widest vertical axis needs left of its plot, with its title read upwards or written level.
int verticalAxisWidth(const wxDC& dc, const eChart& chart, bool levelTitles)
{
    int width = 0;
    for (const eChartPlot& plot : chart.plots) {
        const int across = levelTitles ? dc.GetTextExtent(plot.yAxis.title).x : dc.GetCharHeight();
        const int title = plot.yAxis.title.empty() ? 0 : across + scaledX(kChartTextGap);
        width = std::max(width, title + widestLabelExtent(dc, plot.yAxis).x);
    }
    return width + scaledX(kChartTickLength + kChartTextGap);
}

/// Centred lines of as many entries as fit. Returns their height.
int placeLegendInLines(const wxDC& dc, const eChart& chart, const wxRect& room, std::vector<wxPoint>& places)
{
    const int gap = scaledX(kLegendEntryGap);
    int y = room.y;
    for (std::size_t entry = 0; entry < chart.legend.size(); y += dc.GetCharHeight()) {
        const std::size_t first = entry;
        int x = 0;
        for (; entry < chart.legend.size(); ++entry) {
            const int width = dc.GetTextExtent(chart.legend[entry].text).x;
            if (entry > first && x + width > room.width)
                break;
            places.emplace_back(x, y);
            x += width + gap;
        }
        for (std::size_t placed = first; placed < entry; ++placed)
            places[placed].x += room.x + std::max(room.width - x + gap, 0) / 2;
    }
    return y - room.y;
}

/// One entry a line, in the top right corner. Returns their box.
wxRect placeLegendInBox(const wxDC& dc, const eChart& chart, const wxRect& area, std::vector<wxPoint>& places)
{
    const int margin = scaledX(kLegendMargin);
    wxSize size(0, 2 * margin + static_cast<int>(chart.legend.size()) * dc.GetCharHeight());
    for (const eLegendEntry& entry : chart.legend)
        size.x = std::max(size.x, dc.GetTextExtent(entry.text).x + 2 * margin);
    const wxRect box(wxPoint(area.x + area.width - 2 * margin - size.x, area.y + margin), size);
    for (int line = 0; line < std::ssize(chart.legend); ++line)
        places.emplace_back(box.x + margin, box.y + margin + line * dc.GetCharHeight());
    return box;
}

/// Empty where not even its first letter fits before the "…".
wxString ellipsized(const wxDC& dc, const wxString& text, int width)
{
    const wxString shortened =
        wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, std::max(width, 1), wxELLIPSIZE_FLAGS_NONE);
    return dc.GetTextExtent(shortened).x <= width ? shortened : wxString();
}

/// The title in the dc's font, as it fits the width: whole, else shortened before the name that follows it, else with
/// the name shortened too.
wxString fittedTitle(const wxDC& dc, const eChart& chart, int width)
{
    const wxString whole = chart.title + chart.titleName;
    if (dc.GetTextExtent(whole).x <= width || chart.titleName.empty())
        return ellipsized(dc, whole, width);
    const wxString lead = wxString(chart.title).Trim();
    const int room = width - dc.GetTextExtent(" " + chart.titleName).x;
    const wxString shortened = room > 0 ? ellipsized(dc, lead, room) : wxString();
    if (!shortened.empty() && shortened != wxString::FromUTF8("\u2026") && dc.GetTextExtent(shortened).x <= room)
        return shortened + " " + chart.titleName;
    return ellipsized(dc, chart.titleName, width);
}

/// Every vertical axis's title reads whole upwards in the column.
bool titlesFitUpwards(const wxDC& dc, const eChart& chart, const wxRect& column)
{
    return std::ranges::all_of(
        chart.plots, [&](const eChartPlot& plot) { return dc.GetTextExtent(plot.yAxis.title).x <= column.height; });
}

void cutTop(wxRect& room, int height)
{
    room.y += height;
    room.height -= height;
}

}  // namespace

wxFont chartTitleFont(int points)
{
    return {wxFontInfo(points)};
}

std::vector<int> stepsApart(const eNumberAxis& axis, int length, int distance)
{
    const double pixelsPerStep = length * (axis.fractionOf(axis.valueAtStep(1)) - axis.fractionOf(axis.minimum));
    const int stride = std::max(ceilToInt(distance / pixelsPerStep), 1);
    std::vector<int> steps;
    for (std::int64_t step = 0; step < axis.tickCount(); step += stride)
        steps.push_back(static_cast<int>(step));
    return steps;
}

int leastChartHeight(wxDC& dc, const eChart& chart, int width)
{
    // More height never takes a plot away, so the least one is found by halving.
    constexpr int kHighest = 4096;
    const auto draws = [&](int height) { return !eChartLayout(dc, chart, {width, height}).frames.empty(); };
    if (chart.plots.empty() || !draws(kHighest))
        return 0;
    int low = 0;  // too low
    int high = kHighest;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (draws(middle) ? high : low) = middle;
    }
    return high;
}

wxFont chartLabelFont()
{
    return {wxFontInfo(kLabelPoints)};
}

ePlotFrame::ePlotFrame(const eChartPlot& shownPlot, const wxRect& plotArea) : plot(&shownPlot), area(plotArea)
{
    // In a small plot the margins give way.
    const auto horizontal = [this](int margin) { return std::min(scaledX(margin), area.width / 4); };
    const auto vertical = [this](int margin) { return std::min(scaledY(margin), area.height / 4); };
    bounds = wxRect(
        area.GetTopLeft() + wxSize(horizontal(plot->xAxis.marginAtMinimum), vertical(plot->yAxis.marginAtMaximum)),
        area.GetBottomRight() - wxSize(horizontal(plot->xAxis.marginAtMaximum), vertical(plot->yAxis.marginAtMinimum)));
}

int ePlotFrame::xOf(double value) const
{
    return bounds.x + pixelsAlong(plot->xAxis, value, bounds.width);
}

int ePlotFrame::yOf(double value) const
{
    return bounds.GetBottom() - pixelsAlong(plot->yAxis, value, bounds.height);
}

wxRect ePlotFrame::barRect(const eBarSeries& bars, int index) const
{
    const auto edge = [&](int bar) { return xOf(bars.firstX + (bar - (bars.centred ? 0.5 : 0)) * bars.width) + 1; };
    const int top = yOf(bars.heights[index]);
    return {edge(index), top, std::max(edge(index + 1) - edge(index), 1), area.y + area.height - top};
}

eChartLayout::eChartLayout(wxDC& dc, const eChart& chart, wxSize size)
{
    // A chart too low for its title, then for its legend's lines, gives their room to its plots: they are what it
    // is for, unless its title is all that names what they show. Too low for its plots stacked each high enough for
    // two numbers of its scale, it shows their series together in one plot, where bars are hatched so that none
    // hides another.
    using eStage = std::pair<bool, bool>;  // with the title, with the legend
    const std::vector<eStage> stages = chart.keepsTitle
                                           ? std::vector<eStage>{{true, true}, {true, false}}
                                           : std::vector<eStage>{{true, true}, {false, true}, {false, false}};
    std::shared_ptr<const eChartPlot> together;
    for (const bool inOne : {false, true}) {
        if (inOne) {
            if (chart.plots.size() < 2)
                return;
            auto plot = std::make_shared<eChartPlot>(chart.plots.back());
            plot->bars.clear();
            plot->lines.clear();
            for (const eChartPlot& each : chart.plots) {
                plot->bars.insert(plot->bars.end(), each.bars.begin(), each.bars.end());
                plot->lines.insert(plot->lines.end(), each.lines.begin(), each.lines.end());
            }
            for (eBarSeries& bars : plot->bars)
                bars.hatched = true;
            together = plot;
        }
        for (const auto& [withTitle, withLegend] : stages) {
            *this = eChartLayout();
            m_together = together;
            place(dc, chart, size, withTitle, withLegend, false);
            if (frames.empty())
                continue;
            dc.SetFont(chartLabelFont());
            if (titlesFitUpwards(dc, chart, yTitleColumn))
                return;
            // A chart too low for its axis's title writes it level where its plots keep most of their width.
            const eChartLayout upwards = *this;
            *this = eChartLayout();
            m_together = together;
            place(dc, chart, size, withTitle, withLegend, true);
            if (frames.empty() || frames.front().area.width < size.x / 2)
                *this = upwards;
            return;
        }
    }
}

void eChartLayout::place(wxDC& dc, const eChart& chart, wxSize size, bool withTitle, bool withLegend, bool levelTitles)
{
    const int border = scaledX(kBorder);
    wxRect room(border, border, size.x - 2 * border, size.y - 2 * border);
    if (chart.plots.empty() || room.width <= 0)
        return;
    // A narrow chart writes its title smaller before it shortens it.
    titlePoints = kChartTitlePoints;
    for (dc.SetFont(chartTitleFont(titlePoints));
         titlePoints > kLeastChartTitlePoints && dc.GetTextExtent(chart.title + chart.titleName).x > room.width;
         dc.SetFont(chartTitleFont(--titlePoints))) {
    }
    titleText = fittedTitle(dc, chart, room.width);
    title = wxRect(room.x, room.y, room.width, withTitle ? dc.GetCharHeight() : 0);
    cutTop(room, title.height);
    dc.SetFont(chartLabelFont());
    if (chart.legendPlace == eLegendPlace::BelowTitle && withLegend)
        cutTop(room, placeLegendInLines(dc, chart, room, legendTexts));

    // The last label of the horizontal axis is centred on its tick, and so may reach beyond the plot.
    const eNumberAxis& xAxis = chart.plots.back().xAxis;
    xLabelSize = widestLabelExtent(dc, xAxis);
    const int overhang = xAxis.skipsLabels ? std::max(xLabelSize.x / 2 - scaledX(xAxis.marginAtMaximum), 0) : 0;
    const int axisWidth = verticalAxisWidth(dc, chart, levelTitles);
    yTitlesLevel = levelTitles;
    yTitleColumn = wxRect(room.x, room.y, dc.GetCharHeight(), room.height);
    room.x += axisWidth;
    room.width -= axisWidth + overhang;

    const int gap = scaledX(kChartTextGap);
    xLabelsUpright = !xAxis.skipsLabels && xLabelSize.x + gap > room.width / std::max(xAxis.tickCount() - 1, 1);
    room.height -= scaledY(kChartTickLength) + gap;
    room.height -= xLabelsUpright ? std::min(xLabelSize.x, room.height / 2) : xLabelSize.y;

    // Above each plot is room for half of its top label.
    const int headroom = xLabelSize.y / 2 + gap;
    // A plot is high enough for two numbers of its scale.
    std::vector<const eChartPlot*> plots;
    if (m_together)
        plots.push_back(m_together.get());
    else
        for (const eChartPlot& plot : chart.plots)
            plots.push_back(&plot);
    const int count = static_cast<int>(plots.size());
    const int height = room.height / count - headroom;
    if (room.width < kLeastPlotLength || height < kLeastPlotLength)
        return;
    for (int i = 0; i < count; ++i)
        frames.emplace_back(*plots[i], wxRect(room.x, room.y + headroom + i * (headroom + height), room.width, height));
    if (!std::ranges::all_of(frames, [&](const ePlotFrame& frame) {
            return stepsApart(frame.plot->yAxis, frame.bounds.height, dc.GetCharHeight()).size() >= 2;
        })) {
        frames.clear();
        return;
    }
    // The axes' titles keep beside the plots, so that a pane that scrolls to the plots shows them too.
    yTitleColumn.y = frames.front().area.y;
    yTitleColumn.height = frames.back().area.GetBottom() + 1 - yTitleColumn.y;
    if (chart.legendPlace == eLegendPlace::InsidePlot && !chart.legend.empty())
        legendBox = placeLegendInBox(dc, chart, frames.front().area, legendTexts);
}
