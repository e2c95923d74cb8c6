// Every value label of the scatter plot, the histogram and the run chart, for random ranges at each text scale: it
// lies wholly in its area and reads back as the value of its grid line or tick.

#include "Engine/Analysis/Histogram.h"
#include "Engine/Analysis/HistogramSettings.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/LabelReading.h"
#include "Support/TestChannels.h"
#include "UI/Analysis/HistogramChart.h"
#include "UI/Analysis/RunChart.h"
#include "UI/Analysis/ScatterImage.h"
#include "UI/Charts/ChartLayout.h"
#include "UI/Charts/ChartPainter.h"
#include "UI/Theme/Scale.h"

#include <gmock/gmock.h>

namespace {

constexpr int kDpis[] = {96, 144, 192};

std::string rectText(const eDrawnText& label)
{
    const wxRect& r = label.rect;
    return wxString::Format("\"%s\" at %d,%d %dx%d", label.text, r.x, r.y, r.width, r.height).utf8_string();
}

/// The nearest of `places` to `place`, or none.
std::optional<int> nearest(const std::vector<int>& places, int place)
{
    if (places.empty())
        return std::nullopt;
    return *std::min_element(places.begin(), places.end(),
                             [&](int a, int b) { return std::abs(a - place) < std::abs(b - place); });
}

eScatterScale scaleOf(double minimum, double maximum, double divider)
{
    return {.rawStart = std::round(minimum * divider),
            .rawEnd = std::round(maximum * divider),
            .scaling = {.divider = divider},
            .hasData = true};
}

/// For the reader: where the range ends up once it has been stored as whole raw values.
std::pair<double, double> physicalOf(const eScatterScale& scale)
{
    return {scale.minimum(), scale.maximum()};
}

}  // namespace

TEST(AxisLabels, ScatterPlotLabelsAreWholeSignedAndReadAsTheirGridLines)
{
    eRangeMaker ranges(4711);
    constexpr double kDividers[] = {1, 10, 1000, 1e6};
    std::uniform_int_distribution<int> widths(250, 1400);
    std::uniform_int_distribution<int> heights(200, 1000);
    std::uniform_int_distribution<int> dividers(0, 3);
    for (const int dpi : kDpis) {
        useTextScale(dpi);
        for (int round = 0; round < 300; ++round) {
            eScatterPlot plot;
            const auto makeScale = [&] {
                double divider = kDividers[dividers(ranges.random)];
                auto [low, high] = ranges.next();
                // Raw values are whole numbers of 32 bits.
                while (std::max(std::abs(low), std::abs(high)) * divider > 2e9 && divider > 1)
                    divider /= 10;
                if (std::max(std::abs(low), std::abs(high)) * divider > 2e9 || (high - low) * divider < 2)
                    std::tie(low, high) = std::pair(-1000.0 / divider, 3000.0 / divider);
                return scaleOf(low, high, divider);
            };
            plot.x = makeScale();
            plot.y = makeScale();
            plot.colour = makeScale();
            const wxSize size(widths(ranges.random), heights(ranges.random));
            const eScatterLayout layout = eScatterLayout::of(plot, size);
            const std::string context =
                wxString::Format("y %.17g .. %.17g, x %.17g .. %.17g, colour %.17g .. %.17g, "
                                 "%dx%d, %d dpi",
                                 plot.y.minimum(), plot.y.maximum(), plot.x.minimum(), plot.x.maximum(),
                                 plot.colour.minimum(), plot.colour.maximum(), size.x, size.y, dpi)
                    .utf8_string();
            if (layout.frame.IsEmpty())
                continue;
            eRecordingDC dc(size);
            drawPlotImage(dc, layout, plot, {});
            const wxRect& frame = layout.frame;

            std::vector<int> rows;
            std::vector<int> columns;
            for (const wxRect& rect : dc.drawnRectangles()) {
                if (rect.height == 1 && rect.x == frame.x && rect.width == frame.width)
                    rows.push_back(rect.y);
                if (rect.width == 1 && rect.y == frame.y && rect.height == frame.height)
                    columns.push_back(rect.x);
            }
            const auto [yLow, yHigh] = physicalOf(plot.y);
            const auto [xLow, xHigh] = physicalOf(plot.x);
            const auto [cLow, cHigh] = physicalOf(plot.colour);
            const double yPerPixel = (yHigh - yLow) / frame.height;
            const double xPerPixel = (xHigh - xLow) / (frame.width - 1);
            const auto yValue = [&](int y, double low, double high) {
                return low + (1 - (y - frame.y) / static_cast<double>(frame.height)) * (high - low);
            };

            int yLabels = 0;
            int xLabels = 0;
            for (const eDrawnText& label : dc.drawnTexts()) {
                if (label.text.empty())
                    continue;
                const wxRect& rect = label.rect;
                const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
                EXPECT_TRUE(wxRect(size).Contains(rect)) << rectText(label) << "; " << context;
                if (rect.GetRight() < frame.x) {
                    ++yLabels;
                    const std::optional<int> row = nearest(rows, middle.y);
                    ASSERT_TRUE(row) << context;
                    EXPECT_LE(std::abs(*row - middle.y), 2) << rectText(label) << "; " << context;
                    EXPECT_EQ(labelFault(label.text, yValue(*row, yLow, yHigh), 1.5 * yPerPixel), "") << context;
                } else if (rect.y > frame.GetBottom() && rect.y < frame.GetBottom() + 2 * rect.height) {
                    ++xLabels;
                    const std::optional<int> column = nearest(columns, middle.x);
                    ASSERT_TRUE(column) << context;
                    EXPECT_LE(std::abs(*column - middle.x), 2) << rectText(label) << "; " << context;
                    const double value = xLow + (*column - frame.x) * xPerPixel;
                    EXPECT_EQ(labelFault(label.text, value, 1.5 * xPerPixel), "") << context;
                } else if (rect.x > frame.GetRight() && rect.y >= frame.y - rect.height) {
                    EXPECT_LT(rect.GetRight(), layout.colourBar.x) << rectText(label) << "; " << context;
                    const double perPixel = (cHigh - cLow) / frame.height;
                    EXPECT_EQ(labelFault(label.text, yValue(middle.y, cLow, cHigh), 2 * perPixel), "") << context;
                }
            }
            // A scale without room for its numbers keeps only its lines.
            EXPECT_EQ(yLabels, layout.yNumbers ? std::ssize(rows) : 0) << context;
            EXPECT_GE(xLabels, layout.xNumbers ? std::min<std::ptrdiff_t>(std::ssize(columns), 1) : 0) << context;
        }
    }
}

namespace {

/// What the chart painted: labels left of each plot and below the last one.
void expectSoundChartLabels(const eChart& chart, wxSize size, bool timeLabels, bool valueTicksBelow,
                            const std::string& context)
{
    eRecordingDC measure({1, 1});
    const eChartLayout layout(measure, chart, size);
    eRecordingDC dc(size);
    paintChart(dc, size, chart);
    if (layout.frames.empty())
        return;

    const ePlotFrame& last = layout.frames.back();
    std::vector<int> ticksBelow;
    for (const wxRect& rect : dc.drawnRectangles()) {
        if (rect.width == 1 && rect.y == last.area.GetBottom() + 1)
            ticksBelow.push_back(rect.x);
    }
    int labels = 0;
    for (const eDrawnText& label : dc.drawnTexts()) {
        const wxRect& rect = label.rect;
        // A low chart writes its axis's title level beside the numbers.
        const bool isAxisTitle = std::ranges::any_of(
            layout.frames, [&](const ePlotFrame& frame) { return label.text == frame.plot->yAxis.title; });
        if (rect.y <= layout.title.GetBottom() || label.text.empty() || isAxisTitle)
            continue;
        const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
        for (const ePlotFrame& frame : layout.frames) {
            if (rect.GetRight() >= frame.area.x || middle.y < frame.bounds.y - 2 ||
                middle.y > frame.bounds.GetBottom() + 2)
                continue;
            ++labels;
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.GetBottom() < size.y) << rectText(label) << "; " << context;
            std::vector<int> rows;
            for (const wxRect& line : dc.drawnRectangles()) {
                if (line.height == 1 && line.x == frame.area.x && line.width == frame.area.width)
                    rows.push_back(line.y);
            }
            const std::optional<int> row = nearest(rows, middle.y);
            ASSERT_TRUE(row) << rectText(label) << "; " << context;
            EXPECT_LE(std::abs(*row - middle.y), 2) << rectText(label) << "; " << context;
            const eNumberAxis& axis = frame.plot->yAxis;
            const double perPixel = (axis.maximum - axis.minimum) / std::max(frame.bounds.height - 1, 1);
            const double value = axis.minimum + (frame.bounds.GetBottom() - *row) * perPixel;
            EXPECT_EQ(labelFault(label.text, value, perPixel, timeLabels), "") << rectText(label) << "; " << context;
        }
        if (valueTicksBelow && rect.y > last.area.GetBottom()) {
            ++labels;
            EXPECT_TRUE(rect.x >= 0 && rect.GetRight() < size.x && rect.GetBottom() < size.y)
                << rectText(label) << "; " << context;
            const std::optional<int> column = nearest(ticksBelow, middle.x);
            ASSERT_TRUE(column) << rectText(label) << "; " << context;
            EXPECT_LE(std::abs(*column - middle.x), 2) << rectText(label) << "; " << context;
            const eNumberAxis& axis = last.plot->xAxis;
            const double perPixel = (axis.maximum - axis.minimum) / std::max(last.bounds.width - 1, 1);
            const double value = axis.minimum + (*column - last.bounds.x) * perPixel;
            EXPECT_EQ(labelFault(label.text, value, perPixel), "") << rectText(label) << "; " << context;
        }
    }
    EXPECT_GT(labels, 0) << context;
}

}  // namespace

TEST(AxisLabels, RunChartValuesAreWholeSignedAndReadAsTheirGridLines)
{
    eRangeMaker ranges(1234);
    std::uniform_int_distribution<int> widths(300, 1400);
    std::uniform_int_distribution<int> heights(200, 900);
    std::uniform_int_distribution<int> laps(1, 12);
    declareChannels({});
    addTestLog(200'000);
    std::vector<int> boundaries;
    for (int lap = 0; lap <= 12; ++lap)
        boundaries.push_back(lap * 15'000);
    addTestLaps(boundaries);
    for (const int dpi : kDpis) {
        useTextScale(dpi);
        for (int round = 0; round < 250; ++round) {
            const bool isTime = round % 3 == 0;
            auto [low, high] = ranges.next();
            if (isTime)
                std::tie(low, high) = std::pair(std::abs(low) + 1, std::abs(low) + 1 + std::abs(high - low));
            const eRunChartSettings settings{.isTime = isTime};
            const eRunChartMode mode{.relative = round % 5 == 1};
            eLapValues values;
            std::uniform_real_distribution<double> value(low, high);
            values.series.emplace_back();
            for (int lap = 1, count = laps(ranges.random); lap <= count; ++lap) {
                const double v = lap == 1 ? low : lap == 2 ? high : value(ranges.random);
                values.series.back().push_back({lap, v});
                values.best = std::min(values.best, v);
                values.worst = std::max(values.worst, v);
            }
            const wxSize size(widths(ranges.random), heights(ranges.random));
            const std::string context =
                wxString::Format("values %.17g .. %.17g, time %d, relative %d, %dx%d, %d dpi", values.best,
                                 values.worst, isTime, mode.relative, size.x, size.y, dpi)
                    .utf8_string();
            expectSoundChartLabels(buildRunChart(values, settings, mode), size, isTime, false, context);
        }
    }
}

TEST(AxisLabels, HistogramBinsAndHeightsAreWholeSignedAndReadAsTheirTicks)
{
    eRangeMaker ranges(99);
    constexpr double kDividers[] = {1, 10, 1000, 1e6};
    std::uniform_int_distribution<int> widths(300, 1400);
    std::uniform_int_distribution<int> heights(200, 900);
    std::uniform_int_distribution<int> counts(1, 40);
    std::uniform_int_distribution<int> dividers(0, 3);
    std::uniform_int_distribution<int> samples(0, 5000);
    for (const int dpi : kDpis) {
        useTextScale(dpi);
        for (int round = 0; round < 250; ++round) {
            auto [low, high] = ranges.next();
            double divider = kDividers[dividers(ranges.random)];
            while (std::max(std::abs(low), std::abs(high)) * divider > 2e9 && divider > 1)
                divider /= 10;
            if (std::max(std::abs(low), std::abs(high)) * divider > 2e9)
                std::tie(low, high) = std::pair(-1e9, 1e9);
            eHistogram histogram;
            eHistogramBins& bins = histogram.bins;
            bins.scale = eRisingScale(eScaling{.divider = divider});
            bins.count = counts(ranges.random);
            bins.range.minimum = std::llround(low * divider);
            bins.width = std::max(std::floor((high - low) * divider / bins.count), 1.0);
            bins.range.maximum = bins.range.minimum + std::llround(bins.width * bins.count) - 1;
            eHistogramSeries& series = histogram.series.emplace_back();
            for (int bin = 0; bin < bins.count; ++bin) {
                series.counts.push_back(samples(ranges.random));
                series.totalCount += series.counts.back();
            }
            eHistogramSettings settings;
            settings.normalize = round % 2 == 0;
            const wxSize size(widths(ranges.random), heights(ranges.random));
            const std::string context =
                wxString::Format("bins from %.17g, %d of %.17g, %dx%d, %d dpi", bins.physicalMin(), bins.count,
                                 bins.physicalWidth(), size.x, size.y, dpi)
                    .utf8_string();
            expectSoundChartLabels(buildHistogramChart(histogram, settings, false), size, false, true, context);
        }
    }
}
