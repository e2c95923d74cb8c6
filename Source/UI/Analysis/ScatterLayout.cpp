#include "UI/Analysis/ScatterLayout.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kLabelPoints = 9;
constexpr int kTitlePoints = 14;

constexpr int kMarginLeft = 50;
constexpr int kMarginRight = 85;
constexpr int kMarginTop = 40;
constexpr int kMarginBottom = 45;

constexpr double kGridPitch = 50;
constexpr double kColourPitch = 80;
constexpr double kCoarserPitch = 1.25;
constexpr double kRoundingSlack = 1e-6;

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

/// The fewest decimals, no more than the scale's, that write each of its values exactly.
int leastDecimalsOf(const eValueScale& ticks)
{
    for (int decimals = 0; decimals < ticks.decimals; ++decimals) {
        const double factor = std::pow(10, decimals);
        if (std::ranges::all_of(ticks.values, [&](double value) {
                return std::abs(value * factor - std::round(value * factor)) < kRoundingSlack;
            }))
            return decimals;
    }
    return ticks.decimals;
}

/// Every `stride`-th value, from the offset that gives the most of them, of those the roundest.
eValueScale everyNth(const eValueScale& ticks, std::size_t stride)
{
    eValueScale best;
    for (std::size_t first = 0; first < stride && first < ticks.values.size(); ++first) {
        eValueScale thinned{.decimals = ticks.decimals, .power = ticks.power};
        for (std::size_t i = first; i < ticks.values.size(); i += stride)
            thinned.values.push_back(ticks.values[i]);
        thinned.decimals = leastDecimalsOf(thinned);
        if (thinned.values.size() > best.values.size() ||
            (thinned.values.size() == best.values.size() && thinned.decimals < best.decimals))
            best = std::move(thinned);
    }
    return best;
}

/// The scales that the X axis may show over `pixels`, those of most values first, each of its values at one step from
/// the next: the round steps from the grid's pitch on, each coarser than the one before; the two round values of a
/// narrow plot; then every second, third and so on value of the finest scale.
std::vector<eValueScale> levelScalesOf(const eScatterScale& scale, int pixels)
{
    std::vector<eValueScale> scales;
    constexpr int kMostSteps = 64;  // the step grows by a quarter of the pitch each time, so it soon spans the range
    double pitch = kGridPitch;
    for (int step = 0; step < kMostSteps; ++step, pitch *= kCoarserPitch) {
        eValueScale ticks = ticksOf(scale, pixels, pitch);
        if (ticks.values.size() < 2)
            break;
        if (scales.empty() || ticks.values != scales.back().values)
            scales.push_back(std::move(ticks));
    }
    if (eValueScale two = twoValueScaleOf(scale.minimum(), scale.maximum(), inWholeNumbers(scale));
        two.values.size() >= 2)
        scales.push_back(std::move(two));
    if (!scales.empty()) {
        const eValueScale finest = scales.front();
        for (std::size_t stride = 2; stride < finest.values.size(); ++stride) {
            if (eValueScale thinned = everyNth(finest, stride); thinned.values.size() >= 2)
                scales.push_back(std::move(thinned));
        }
    }
    return scales;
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
    const int fullTop = std::max(scaledX(kMarginTop), colourTitleRise);
    const int fullHeight = size.y - fullTop - std::max(scaledX(kMarginBottom), layout.numbersDrop + line + xTitleRise);
    layout.colourTitleTop = fullTop - colourTitleRise;

    // Two numbers of the Y scale, clear of each other, or none where the range has no round values.
    const double yRange = plot.y.maximum() - plot.y.minimum();
    const auto yScaleFor = [&](int height) -> std::optional<eValueScale> {
        if (height <= 0)
            return std::nullopt;
        eValueScale ticks = uprightTicksOf(plot.y, height, kGridPitch, line);
        if (ticks.values.size() >= 2 && (ticks.values.back() - ticks.values.front()) / yRange * height < line)
            return std::nullopt;
        return ticks;
    };
    const std::optional<eValueScale> fullYTicks = yScaleFor(fullHeight);
    const auto withoutPlot = [&] {
        if (fullYTicks) {
            // Too narrow for a plot, the titles centre on the whole width.
            layout.titles = {0, fullTop, size.x, fullHeight};
            layout.colourTitleTop = fullTop - colourTitleRise;
            layout.xTitleTop = size.y - xTitleRise;
            return layout;
        }
        // Too low for a plot, the titles still say what it would show, each on its side of a line halfway down.
        layout.yTicks = {};
        layout.xTitleTop = size.y - xTitleRise;
        if (size.x > 0 && size.y > 0)
            layout.titles = {0, std::min(fullTop, size.y / 2), size.x, 1};
        const int colourTop = std::max(0, std::min(layout.titles.y - colourTitleRise, layout.xTitleTop - titleLine));
        if (colourTop + titleLine > layout.xTitleTop)
            layout.colourTitleTop.reset();
        else
            layout.colourTitleTop = colourTop;
        return layout;
    };

    // The plot comes before the colour title's line: a low plot begins half a number's line down, room for its
    // highest number and the colour bar's end, and the X title keeps only its own line below the X numbers.
    int top = fullTop;
    int height = fullHeight;
    std::optional<eValueScale> yTicks = fullYTicks;
    if (!yTicks) {
        const int lowTop = line / 2 + labelGap();
        const int lowHeight = size.y - lowTop - (layout.numbersDrop + line + titleLine);
        yTicks = yScaleFor(lowHeight);
        if (!yTicks)
            return withoutPlot();
        top = lowTop;
        height = lowHeight;
        layout.xTitleTop = size.y - titleLine;
        layout.colourTitleTop.reset();
    }
    layout.yTicks = *yTicks;
    // The colour bar's numbers where two of them stand clear of each other.
    eValueScale colourTicks;
    if (plot.colour.hasData) {
        colourTicks = uprightTicksOf(plot.colour, height, kColourPitch, line);
        const double colourRange = plot.colour.maximum() - plot.colour.minimum();
        if (colourTicks.values.size() < 2 ||
            (colourTicks.values[1] - colourTicks.values[0]) / colourRange * height < line)
            colourTicks = {};
    }

    const double range = plot.x.maximum() - plot.x.minimum();
    if (!(range > 0)) {
        layout.titles = {0, top, size.x, height};
        return layout;
    }
    // Every number of the X scale whole and clear of the one before it, as the picture draws them.
    const auto numbersFit = [&](const eValueScale& ticks, int left, int width) {
        int firstFreeX = std::numeric_limits<int>::min();
        for (const double value : ticks.values) {
            const int labelWidth = textExtent(dc, formatFixed(value, ticks.decimals)).x;
            const int x = left + floorToInt((value - plot.x.minimum()) / range * (width - 1) + 0.5) - labelWidth / 2;
            if (x < firstFreeX)
                return false;
            firstFreeX = x + labelWidth + labelGap();
        }
        return ticks.values.size() >= 2;
    };

    // The plot has its width first. The side margins give way to what their labels need, then the colour bar its
    // numbers where the plot would otherwise have less than a third of the pane; the X scale takes a coarser step
    // where its numbers would run into each other. The bar, where there is one, keeps its own inset, and the markers
    // on the plot's edge room beside it. In a pane narrower still the Y scale writes every second, third and so on of
    // its numbers, where those are narrower. Then, for a plot wider than a title's line is high, the bar gives way, the
    // points keeping their colours, and then the Y scale's numbers, its lines staying. Where none of these holds two
    // numbers of the X scale, the X scale keeps its lines only, in the first of them that holds such a plot: a pane
    // that holds the titles holds a plot.
    const int titleEnd = titleInset() + titleLine;
    const int barInset = scaledX(kColourBarInset);
    const int leastRight = 2 * barInset + widestLabel(dc, colourTicks);
    const int markerRoom = labelGap() + eScatterSettings::kMaxPointSize;
    const int barWidth = scaledX(kColourBarWidth);
    const int besideBar = plot.colour.hasData ? barInset + markerRoom : markerRoom;
    struct eSides {
        const eValueScale* yNumbers;  ///< none: the Y scale's lines only
        int left;
        int right;
        bool colourNumbers;
        bool colourBar;
        int leastWidth;  ///< the plot is wider
    };
    std::vector<eValueScale> yScales{layout.yTicks};
    const int yWidth = widestLabel(dc, layout.yTicks);
    for (std::size_t stride = 2; stride < layout.yTicks.values.size(); ++stride) {
        if (eValueScale thinned = everyNth(layout.yTicks, stride);
            thinned.values.size() >= 2 && widestLabel(dc, thinned) < yWidth)
            yScales.push_back(std::move(thinned));
    }
    const auto leastLeftOf = [&](const eValueScale& yScale) { return titleEnd + widestLabel(dc, yScale) + labelGap(); };
    const int fullLeft = leastLeftOf(yScales.front());
    std::vector<eSides> choices{
        {&yScales.front(), std::max(scaledX(kMarginLeft), fullLeft), std::max(scaledX(kMarginRight), leastRight), true,
         true, 1},
        {&yScales.front(), fullLeft, leastRight, true, true, size.x / 3},
    };
    for (const eValueScale& yScale : yScales)
        choices.push_back({&yScale, leastLeftOf(yScale), besideBar, false, true, 1});
    if (plot.colour.hasData) {
        for (const eValueScale& yScale : yScales)
            choices.push_back({&yScale, leastLeftOf(yScale), markerRoom, false, false, titleLine});
    }
    const int bareLeft = titleEnd + labelGap();
    choices.push_back({nullptr, bareLeft, markerRoom, false, false, titleLine});

    // The plot with the first X scale that it has room for, if any.
    const auto placePlot = [&](const eSides& sides, bool xNumbers) {
        const int pixels = size.x - sides.left - sides.right;
        if (pixels <= 1)
            return false;
        std::vector<eValueScale> xScales = levelScalesOf(plot.x, pixels - 1);
        if (!xNumbers) {
            // The lines of the finest scale; none where the range holds no two round values.
            xScales.resize(std::min<std::size_t>(xScales.size(), 1));
            if (xScales.empty())
                xScales.emplace_back();
        }
        for (const eValueScale& ticks : xScales) {
            // A number centred on the plot's edge reaches half its width into the margin beside it, where the Y
            // title may reach down beside it.
            const int halfLabel = xNumbers ? (widestLabel(dc, ticks) + 1) / 2 : 0;
            const int left = std::max(sides.left, titleEnd + labelGap() + halfLabel);
            const int width = size.x - left - std::max(sides.right, halfLabel);
            if (width <= std::max(sides.leastWidth, xNumbers ? 1 : titleLine) ||
                (xNumbers && !numbersFit(ticks, left, width)))
                continue;
            layout.frame = layout.titles = {left, top, width, height};
            if (sides.colourBar)
                layout.colourBar = {size.x - barInset, top - barWidth / 2, barWidth, height + barWidth};
            layout.xTicks = ticks;
            layout.xNumbers = xNumbers;
            layout.yNumbers = sides.yNumbers != nullptr;
            if (sides.yNumbers)
                layout.yTicks = *sides.yNumbers;
            if (sides.colourNumbers)
                layout.colourTicks = colourTicks;
            return true;
        }
        return false;
    };
    for (const bool xNumbers : {true, false}) {
        for (const eSides& sides : choices) {
            if (placePlot(sides, xNumbers))
                return layout;
        }
    }
    return withoutPlot();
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
