#include "UI/Analysis/ScatterLayout.h"

#include "Engine/Base/Numbers.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLabelPoints = 9;
constexpr int kTitlePoints = 14;

constexpr int kMarginLeft = 50;
constexpr int kMarginRight = 85;
constexpr int kMarginTop = 40;
constexpr int kMarginBottom = 45;

constexpr double kGridPitch = 50;
constexpr double kColourPitch = 80;

constexpr int kColourBarWidth = 10;
constexpr int kColourBarInset = 18;

bool inWholeNumbers(const eScatterScale& scale)
{
    return scale.scaling.divider == 1 && std::abs(scale.scaling.multiplier) >= 1;
}

eValueScale ticksOf(const eScatterScale& scale, int pixels, double pitch)
{
    return valueScaleOf(scale.minimum(), scale.maximum(), inWholeNumbers(scale), pixels, 1, pitch);
}

int widestLabel(const wxDC& dc, const eValueScale& ticks)
{
    int width = 0;
    for (const double value : ticks.values)
        width = std::max(width, textExtent(dc, formatFixed(value, ticks.decimals)).x);
    return width;
}

}  // namespace

wxFont scatterLabelFont()
{
    return wxFontInfo(kLabelPoints);
}

wxFont scatterTitleFont()
{
    return wxFontInfo(kTitlePoints);
}

eScatterLayout eScatterLayout::of(const eScatterPlot& plot, wxSize size)
{
    eScatterLayout layout{.size = size};
    const int top = scaledX(kMarginTop);
    const int height = size.y - top - scaledX(kMarginBottom);
    if (height <= 0) {
        // Too low for a plot, the titles still say what it would show, each on its side of a line halfway down.
        if (size.x > 0 && size.y > 0)
            layout.titles = {0, std::min(top, size.y / 2), size.x, 1};
        return layout;
    }
    layout.yTicks = ticksOf(plot.y, height, kGridPitch);
    if (plot.colour.hasData)
        layout.colourTicks = ticksOf(plot.colour, height, kColourPitch);

    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(scatterTitleFont());
    const int titleEnd = kTitleInset + dc.GetCharHeight();
    dc.SetFont(scatterLabelFont());
    const int leastLeft = titleEnd + widestLabel(dc, layout.yTicks) + kLabelGap;
    const int leastRight = 2 * kColourBarInset + widestLabel(dc, layout.colourTicks);
    int left = std::max(scaledX(kMarginLeft), leastLeft);
    int right = std::max(scaledX(kMarginRight), leastRight);
    layout.titles = {0, top, size.x, height};
    int width = size.x - left - right;
    eValueScale xTicks = width > 1 ? ticksOf(plot.x, width - 1, kGridPitch) : eValueScale{};
    if (xTicks.values.size() < 2) {
        // The plot has its width first: the side margins give way to what their labels need, and the X scale makes
        // do with two round values.
        const auto roundValues = [&] {
            eValueScale ticks = width > 1 ? ticksOf(plot.x, width - 1, kGridPitch) : eValueScale{};
            return ticks.values.size() < 2 ? twoValueScaleOf(plot.x.minimum(), plot.x.maximum(), inWholeNumbers(plot.x))
                                           : ticks;
        };
        left = leastLeft;
        right = leastRight;
        width = size.x - left - right;
        // A number centred on the plot's edge reaches half its width into the margin beside it.
        const int xLabel = widestLabel(dc, roundValues());
        left = std::max(left, (xLabel + 1) / 2);
        right = std::max(right, (xLabel + 1) / 2);
        width = size.x - left - right;
        xTicks = roundValues();
        // Numbers that would lie on one another make no scale.
        const double range = plot.x.maximum() - plot.x.minimum();
        if (xTicks.values.size() < 2 || width <= 1 || !(range > 0) ||
            (xTicks.values[1] - xTicks.values[0]) / range * (width - 1) < widestLabel(dc, xTicks) + kLabelGap)
            return layout;
    }

    layout.frame = layout.titles = {left, top, width, height};
    layout.colourBar = {size.x - kColourBarInset, top - kColourBarWidth / 2, kColourBarWidth, height + kColourBarWidth};
    layout.xTicks = xTicks;
    return layout;
}

int eScatterLayout::xAt(double fraction) const
{
    return nearPixel(frame.x + fraction * (frame.width - 1) + 0.5, frame);
}

int eScatterLayout::yAt(double fraction) const
{
    return nearPixel(frame.y + (1 - fraction) * frame.height + 0.5, frame);
}

std::optional<eScatterPoint> eScatterLayout::pointNear(const eScatterPlot& plot, wxPoint pixel) const
{
    // A marker on an edge reaches beyond it.
    if (frame.IsEmpty() || !wxRect(frame).Inflate(eScatterSettings::kMaxPointSize).Contains(pixel))
        return std::nullopt;
    const double width = frame.width - 1;
    const double height = frame.height;
    return plot.findNearestPoint((pixel.x - frame.x) / width, 1 - (pixel.y - frame.y) / height, height / width);
}
