#include "UI/Analysis/ScatterLayout.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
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

// At 96 dpi; they grow with the text.
constexpr int kLabelGap = 4;
constexpr int kTitleInset = 2;
constexpr int kColourBarWidth = 10;
constexpr int kColourBarInset = 18;
constexpr int kNumbersDrop = 7;
constexpr int kXTitleRise = 25;       // from the canvas's foot
constexpr int kColourTitleRise = 30;  // above the frame

bool inWholeNumbers(const eScatterScale& scale)
{
    return scale.scaling.divider == 1 && std::abs(scale.scaling.multiplier) >= 1;
}

eValueScale ticksOf(const eScatterScale& scale, int pixels, double pitch)
{
    return valueScaleOf(scale.minimum(), scale.maximum(), inWholeNumbers(scale), pixels, 1, pitch);
}

/// Of an upright scale: values a line of their numbers apart at least, two at least where the range holds two round
/// ones.
eValueScale uprightTicksOf(const eScatterScale& scale, int pixels, double pitch, int line)
{
    eValueScale ticks = ticksOf(scale, pixels, pitch);
    const double perValue = pixels / (scale.maximum() - scale.minimum());
    const auto crowded = [&](const eValueScale& each) {
        return each.values.size() >= 2 && (each.values[1] - each.values[0]) * perValue < line;
    };
    // One number alone tells neither the scale's direction nor its size.
    if (ticks.values.size() < 2 || crowded(ticks)) {
        if (eValueScale two = twoValueScaleOf(scale.minimum(), scale.maximum(), inWholeNumbers(scale));
            two.values.size() >= 2)
            ticks = std::move(two);
    }
    // Of round values too close for their numbers, the outermost.
    if (crowded(ticks))
        ticks.values = {ticks.values.front(), ticks.values.back()};
    return ticks;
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

int eScatterLayout::labelGap()
{
    return scaledX(kLabelGap);
}

int eScatterLayout::titleInset()
{
    return scaledX(kTitleInset);
}

eScatterLayout eScatterLayout::of(const eScatterPlot& plot, wxSize size)
{
    eScatterLayout layout{.size = size};
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(scatterTitleFont());
    const int titleLine = dc.GetCharHeight();
    dc.SetFont(scatterLabelFont());
    const int line = dc.GetCharHeight();
    // A number centred on an edge of the frame reaches half a line beyond it. The margins hold the numbers and the
    // titles one beside the other, the text measured.
    layout.numbersDrop = std::max(scaledY(kNumbersDrop), line - line / 2);
    const int xTitleRise = std::max(scaledX(kXTitleRise), titleLine);
    const int colourTitleRise = std::max(scaledX(kColourTitleRise), titleLine + line / 2);
    layout.xTitleTop = size.y - xTitleRise;
    const int top = std::max(scaledX(kMarginTop), colourTitleRise);
    const int height = size.y - top - std::max(scaledX(kMarginBottom), layout.numbersDrop + line + xTitleRise);
    layout.colourTitleTop = top - colourTitleRise;
    const eValueScale yTicks = height > 0 ? uprightTicksOf(plot.y, height, kGridPitch, line) : eValueScale{};
    // Two numbers of the Y scale, clear of each other, or none where the range has no round values.
    const double yRange = plot.y.maximum() - plot.y.minimum();
    if (height <= 0 ||
        (yTicks.values.size() >= 2 && (yTicks.values.back() - yTicks.values.front()) / yRange * height < line)) {
        // Too low for a plot, the titles still say what it would show, each on its side of a line halfway down.
        if (size.x > 0 && size.y > 0)
            layout.titles = {0, std::min(top, size.y / 2), size.x, 1};
        const int colourTop = std::max(0, std::min(layout.titles.y - colourTitleRise, layout.xTitleTop - titleLine));
        if (colourTop + titleLine > layout.xTitleTop)
            layout.colourTitleTop.reset();
        else
            layout.colourTitleTop = colourTop;
        return layout;
    }
    layout.yTicks = yTicks;
    if (plot.colour.hasData)
        layout.colourTicks = uprightTicksOf(plot.colour, height, kColourPitch, line);

    const int titleEnd = titleInset() + titleLine;
    layout.titles = {0, top, size.x, height};
    const int leastLeft = titleEnd + widestLabel(dc, layout.yTicks) + labelGap();
    const int barInset = scaledX(kColourBarInset);
    const int leastRight = 2 * barInset + widestLabel(dc, layout.colourTicks);
    int left = std::max(scaledX(kMarginLeft), leastLeft);
    int right = std::max(scaledX(kMarginRight), leastRight);
    int width = size.x - left - right;
    // As the picture draws them: a number that would run into the one before it is left out.
    const double range = plot.x.maximum() - plot.x.minimum();
    const auto numbersShown = [&](const eValueScale& ticks) {
        int shown = 0;
        int firstFreeX = 0;
        for (const double value : ticks.values) {
            const int labelWidth = textExtent(dc, formatFixed(value, ticks.decimals)).x;
            const int x = left + floorToInt((value - plot.x.minimum()) / range * (width - 1) + 0.5) - labelWidth / 2;
            if (x >= firstFreeX) {
                ++shown;
                firstFreeX = x + labelWidth + labelGap();
            }
        }
        return shown;
    };
    if (!(range > 0))
        return layout;
    eValueScale xTicks = width > 1 ? ticksOf(plot.x, width - 1, kGridPitch) : eValueScale{};
    // The plot has its width first: the side margins give way to what their labels need, then the colour bar its
    // numbers where the plot would otherwise have less than half the pane, and the X scale makes do with two round
    // values.
    const auto narrowed = [&](int leastSide, int leastWidth) {
        width = size.x - leastLeft - leastSide;
        const eValueScale candidates[] = {width > 1 ? ticksOf(plot.x, width - 1, kGridPitch) : eValueScale{},
                                          twoValueScaleOf(plot.x.minimum(), plot.x.maximum(), inWholeNumbers(plot.x))};
        for (const eValueScale& ticks : candidates) {
            // A number centred on the plot's edge reaches half its width into the margin beside it.
            const int halfLabel = (widestLabel(dc, ticks) + 1) / 2;
            left = std::max(leastLeft, halfLabel);
            right = std::max(leastSide, halfLabel);
            width = size.x - left - right;
            if (width > std::max(leastWidth, 1) && numbersShown(ticks) >= 2) {
                xTicks = ticks;
                return true;
            }
        }
        return false;
    };
    // Then their room: the bar, where there is one, keeps only its own inset, and the markers on the plot's edge
    // room beside it.
    const int markerRoom = labelGap() + eScatterSettings::kMaxPointSize;
    if ((width <= 1 || numbersShown(xTicks) < 2) && !narrowed(leastRight, size.x / 2)) {
        if (!narrowed(plot.colour.hasData ? barInset + markerRoom : markerRoom, 1))
            return layout;
        layout.colourTicks = {};
    }

    layout.frame = layout.titles = {left, top, width, height};
    const int barWidth = scaledX(kColourBarWidth);
    layout.colourBar = {size.x - barInset, top - barWidth / 2, barWidth, height + barWidth};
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
