#include "PaintFixture.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/SampleSeries.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/LabelReading.h"
#include "Support/Logs/RandomChoices.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/ValueScale.h"
#include "UI/Theme/Scale.h"

namespace {

/// Where the numbers of the right-hand scale end: inside the plot, clear of its edge.
constexpr int kRightScaleInset = 10;

struct eScaleDrawing {
    wxRect area;  ///< the rows of the graph's plot, the axis area included
    int plotLeft = 0;
    std::vector<int> lineYs;         ///< grid lines, top first
    std::vector<eDrawnText> labels;  ///< left of the plot
    std::vector<eDrawnText> rightLabels;
};

void fixAxis(eGraphAxis& axis, double minimum, double maximum, double divider)
{
    axis.autoscale = false;
    axis.min = minimum;
    axis.max = maximum;
    axis.scale = divider;
}

/// The graph of one channel whose axis is fixed to the range, painted at the height given; with a second axis of
/// the same channel and range, whose scale stands at the right.
eScaleDrawing drawScale(double minimum, double maximum, double divider, int height, int plotWidth, bool twoAxes)
{
    eGraphTab tab = tabOf({{"gps.latitude"}});
    eGraph& graph = tab.graphs[0];
    fixAxis(graph.axes[0], minimum, maximum, divider);
    if (twoAxes) {
        graph.axes.push_back(graph.axes[0]);
        fixAxis(graph.axes[1], minimum, maximum, divider);
    }

    const int plotLeft = scaledAxisAreaWidth();
    const eGraphView view = eGraphView::of({plotLeft + plotWidth, height}, 1, 0);
    layoutGraphs(tab, view);
    eRecordingDC dc(view.size);
    eSeriesCache cache;
    drawTrace(dc, tab, view, 0, cache);

    // A low graph's plot begins below its legend.
    wxRect area = graphRect(tab, view, 0);
    const eGraphContent content = contentOf(tab, view, 0);
    area.y += content.plotTop;
    area.height = content.plotHeight;
    eScaleDrawing drawing{.area = area, .plotLeft = plotLeft};
    for (const wxRect& rect : dc.drawnRectangles()) {
        if (rect.height == 1 && rect.x == plotLeft && rect.width == view.plotWidth())
            drawing.lineYs.push_back(rect.y);
    }
    std::sort(drawing.lineYs.begin(), drawing.lineYs.end());
    for (const eDrawnText& text : dc.drawnTexts()) {
        if (text.rect.GetRight() < plotLeft)
            drawing.labels.push_back(text);
        else if (text.rect.GetRight() + 1 == view.size.x - kRightScaleInset)
            drawing.rightLabels.push_back(text);
    }
    return drawing;
}

/// 1, 2 or 5 times a power of ten, nearest to `step`.
double roundStep(double step)
{
    double best = 1;
    for (int power = -10; power <= 13; ++power) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double candidate = factor * std::pow(10.0, power);
            if (std::abs(std::log(candidate / step)) < std::abs(std::log(best / step)))
                best = candidate;
        }
    }
    return best;
}

std::string describe(double minimum, double maximum, double divider, int height, int dpi)
{
    return wxString::Format("range %.17g .. %.17g, divider %g, height %d, %d dpi", minimum, maximum, divider, height,
                            dpi)
        .utf8_string();
}

}  // namespace

TEST(ValueLabels, ANegativeLatitudeKeepsItsSignAndEveryDigit)
{
    declareChannels({{.name = "gps.latitude", .type = "s32", .unit = "deg", .divider = 1e6}});
    for (const int dpi : {96, 144}) {
        useTextScale(dpi);
        const eScaleDrawing drawing = drawScale(-40.003, -39.997, 1e6, scaledX(300), 600, false);
        ASSERT_FALSE(drawing.labels.empty()) << dpi;
        for (const eDrawnText& label : drawing.labels) {
            EXPECT_TRUE(label.text.StartsWith("-4") || label.text.StartsWith("-39")) << label.text << " " << dpi;
            EXPECT_GE(label.rect.x, 0) << label.text << " " << dpi;
        }
    }
}

TEST(ValueLabels, EveryLabelOfARandomRangeIsWholeSignedAndReadsAsItsGridLine)
{
    declareChannels({{.name = "gps.latitude", .type = "s32", .unit = "deg", .divider = 1000}});
    eRangeMaker ranges(20261229);
    std::uniform_int_distribution<int> heights(60, 700);
    std::uniform_int_distribution<int> dividers(0, 4);
    constexpr double kDividers[] = {1, 10, 100, 1000, 1e6};
    int shortened = 0;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (int round = 0; round < 700; ++round) {
            const auto [low, high] = ranges.next();
            const double minimum = low;
            const double maximum = high;
            const double divider = kDividers[dividers(ranges.random)];
            const int height = heights(ranges.random);
            const std::string context = describe(minimum, maximum, divider, height, dpi);
            const bool twoAxes = round % 4 == 0;
            const eScaleDrawing drawing = drawScale(minimum, maximum, divider, height, 400, twoAxes);
            const wxRect& area = drawing.area;

            // The mapping of values to heights, with the margins above the maximum and below the minimum.
            const int margin = truncateToInt(7 * theUiScaleX);
            const double pixels = std::max(area.height - 1 - 2 * margin, 1);
            const double perPixel = (maximum - minimum) / pixels;
            const auto valueAt = [&](int y) { return maximum - (y + 0.5 - area.y - margin) * perPixel; };

            eRecordingDC measure({1, 1});
            measure.SetFont(graphScaleFont());
            for (std::size_t i = 1; i < drawing.labels.size(); ++i)
                EXPECT_NE(drawing.labels[i].text, drawing.labels[i - 1].text) << context;
            if (!drawing.lineYs.empty() && area.height >= measure.GetCharHeight())
                ASSERT_FALSE(drawing.labels.empty()) << context;
            for (const eDrawnText& label : drawing.labels) {
                const wxRect& rect = label.rect;
                EXPECT_TRUE(rect.x >= 0 && rect.GetRight() < drawing.plotLeft && rect.y >= area.y &&
                            rect.GetBottom() <= area.GetBottom())
                    << label.text << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                    << " outside the axis area; " << context;
                const int middle = rect.y + rect.height / 2;
                const auto line = std::min_element(drawing.lineYs.begin(), drawing.lineYs.end(), [&](int a, int b) {
                    return std::abs(a - middle) < std::abs(b - middle);
                });
                ASSERT_NE(line, drawing.lineYs.end()) << context;
                EXPECT_LE(std::abs(*line - middle), 2) << label.text << "; " << context;
                const std::string fault = labelFault(label.text, valueAt(*line), perPixel);
                EXPECT_EQ(fault, "") << context;
            }

            // The right-hand scale stands inside the plot and names the same values.
            if (twoAxes)
                EXPECT_GE(drawing.rightLabels.size(), drawing.labels.size()) << context;
            for (const eDrawnText& label : drawing.rightLabels) {
                const wxRect& rect = label.rect;
                EXPECT_TRUE(rect.x >= drawing.plotLeft && rect.y >= area.y && rect.GetBottom() <= area.GetBottom())
                    << label.text << " at " << rect.x << "," << rect.y << " outside the plot; " << context;
                const int middle = rect.y + rect.height / 2;
                const auto line = std::min_element(drawing.lineYs.begin(), drawing.lineYs.end(), [&](int a, int b) {
                    return std::abs(a - middle) < std::abs(b - middle);
                });
                ASSERT_NE(line, drawing.lineYs.end()) << context;
                EXPECT_LE(std::abs(*line - middle), 2) << label.text << "; " << context;
                EXPECT_EQ(labelFault(label.text, valueAt(*line), perPixel), "") << context;
            }

            // Where the plain numbers with the decimals of the step fit, every line has one.
            if (drawing.lineYs.size() < 2)
                continue;
            const double step = roundStep(valueAt(drawing.lineYs[0]) - valueAt(drawing.lineYs[1]));
            const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
            bool fits = area.height >= measure.GetCharHeight();
            // Labels that would lie on each other by more than a third of a line, as the outermost do when they
            // move inwards in a low plot, are not all drawn.
            const int line = measure.GetCharHeight();
            const auto labelTop = [&](int y) { return std::clamp(y - line / 2, area.y, area.GetBottom() + 1 - line); };
            for (std::size_t i = 1; i < drawing.lineYs.size(); ++i)
                fits = fits && labelTop(drawing.lineYs[i]) - labelTop(drawing.lineYs[i - 1]) >= line - line / 3;
            for (const int y : drawing.lineYs) {
                const double value = std::round(valueAt(y) / step) * step;
                const wxString plain = wxString::Format("%.*f", decimals, value == 0 ? 0.0 : value);
                fits = fits && measure.GetTextExtent(plain).x <= drawing.plotLeft - kScaleGap;
            }
            if (fits) {
                EXPECT_EQ(drawing.labels.size(), drawing.lineYs.size()) << context;
                for (const eDrawnText& label : drawing.labels) {
                    const int shown =
                        label.text.Contains(".") ? static_cast<int>(label.text.AfterFirst('.').length()) : 0;
                    EXPECT_EQ(shown, decimals) << label.text << "; " << context;
                }
            } else {
                ++shortened;
            }
        }
    }
    EXPECT_GT(shortened, 50);  // the generator reaches the narrow cases
}

/// The synchronisation graph of the video pane scrolls within the pane, which showed the numbers of a graph cut where
/// the view ended. The numbers of both scales are written whole within the rows in sight, each beside its grid line
/// or not at all.
TEST(ValueLabels, NumbersAreWholeWithinTheRowsInSight)
{
    declareChannels({{.name = "gps.latitude", .type = "s32", .unit = "deg"}});
    eGraphTab tab = tabOf({{"gps.latitude"}, {"gps.latitude"}});
    for (eGraph& graph : tab.graphs) {
        fixAxis(graph.axes[0], 0, 100, 1);
        graph.axes.push_back(graph.axes[0]);
    }
    const int plotLeft = scaledAxisAreaWidth();
    eGraphView view = eGraphView::of({plotLeft + 400, 600}, 1, 0);
    layoutGraphs(tab, view);
    for (int first = 0; first < 560; first += 7) {
        for (const int length : {40, 90, 170}) {
            view.rowsInSight = {.first = first, .last = first + length - 1};
            eRecordingDC dc(view.size);
            eSeriesCache cache;
            for (int graph = 0; graph < tab.graphCount(); ++graph)
                drawTrace(dc, tab, view, graph, cache);
            int numbers = 0;
            for (const eDrawnText& text : dc.drawnTexts()) {
                if (!text.text.IsNumber())
                    continue;
                ++numbers;
                EXPECT_TRUE(text.rect.y >= first && text.rect.GetBottom() <= first + length - 1)
                    << "rows " << first << " to " << first + length - 1 << ": \"" << text.text << "\" at "
                    << text.rect.y << " to " << text.rect.GetBottom();
            }
            // Rows enough for a few lines of text name some values.
            if (length >= 90)
                EXPECT_GE(numbers, 2) << "rows " << first << " to " << first + length - 1;
        }
    }
}

namespace {

/// A number of a scale and where the values that it may name lie: a shortened number names those within half of its
/// last digit.
struct ePlacedNumber {
    eDrawnText text;
    int highestY = 0;
    int lowestY = 0;
};

/// What a graph's scales write, each number read back and placed as its axis's traces place that value.
std::vector<ePlacedNumber> placedNumbers(const eGraphTab& tab, const eGraphView& view, int graph)
{
    eRecordingDC dc(view.size);
    eSeriesCache cache;
    drawTrace(dc, tab, view, graph, cache);
    const wxRect area = graphRect(tab, view, graph);
    const eGraphContent content = contentOf(tab, view, graph);
    const int plotTop = area.y + content.plotTop;
    const int plotLeft = scaledAxisAreaWidth();
    std::vector<ePlacedNumber> numbers;
    for (const eDrawnText& text : dc.drawnTexts()) {
        const bool left = text.rect.GetRight() < plotLeft;
        const bool right = text.rect.GetRight() + 1 == view.size.x - kRightScaleInset;
        const std::optional<eReadLabel> read = readLabel(text.text);
        if (!read || !(left || right))
            continue;
        const int axis = left ? (tab.graphs[graph].selectedAxis == 1 ? 0 : tab.graphs[graph].selectedAxis) : 1;
        const eValueRange* range = content.rangeOf(axis);
        if (!range)
            continue;
        const eValueMapping mapping{{}, range->minimum, range->maximum, content.plotHeight, valueMargin()};
        numbers.push_back({text, plotTop + mapping.yOf(read->value + read->resolution / 2),
                           plotTop + mapping.yOf(read->value - read->resolution / 2)});
    }
    return numbers;
}

}  // namespace

/// The time slip's graph among others, in a lap comparison and in a log alone, in canvases of any height at any text
/// scale, its legend's band of one row to four, scrolled or not: each number of its scales stands at the value it
/// names, as the traces place that value, though a low graph's plot begins below the band and the view's edge may cut
/// the graph. A graph shown whole names two values at least, since it has the room of its band and of two numbers.
TEST(ValueLabels, EveryNumberStandsAtItsValueInGraphsOfAnyHeight)
{
    declareChannels({{.name = "ecu.speed", .unit = "km/h", .divider = 10},
                     {.name = "ecu.rpm", .unit = "rpm"},
                     {.name = "ecu.throttle", .unit = "%"},
                     {.name = "gps.speed", .unit = "km/h", .divider = 10}});
    addTestLog(30000);
    fillChannelWith("ecu.speed", 25, [](double t) { return 120 + 60 * std::sin(t / 3); });
    fillChannelWith("ecu.rpm", 25, [](double t) { return 6000 + 2000 * std::sin(t / 2); });
    fillChannelWith("ecu.throttle", 25, [](double t) { return 50 + 50 * std::sin(t); });
    fillChannelWith("gps.speed", 25, [](double t) { return 120 + 60 * std::sin(t / 3.1); });
    addTestLaps({1000, 10000, 19500, 29000});
    const std::vector<wxString> others{"ecu.speed", "ecu.rpm", "ecu.throttle", "gps.speed"};

    eRandom random(20261230);
    eRangeMaker ranges(20261230);
    int wholeGraphs = 0;
    for (const bool compared : {false, true}) {
        if (compared)
            theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Gps);
        else
            theLogStore.endLapComparison();
        for (int round = 0; round < 1500; ++round) {
            const int dpi = anyOf(random, std::vector{96, 144, 192});
            useTextScale(dpi);
            // The time slip's graph among others, its legend of one row to four.
            std::vector<std::vector<wxString>> graphs;
            const int graphCount = between(random, 1, 4);
            const int slip = between(random, 0, graphCount - 1);
            for (int graph = 0; graph < graphCount; ++graph) {
                std::vector<wxString> names;
                if (graph == slip)
                    names.push_back("cl.timeSlip");
                for (int more = between(random, graph == slip ? 0 : 1, 3); more > 0; --more)
                    names.push_back(anyOf(random, others));
                graphs.push_back(names);
            }
            eGraphTab tab = tabOf(graphs);
            // A slip of tenths of a second about zero, or a range of any kind; a right-hand scale now and then.
            const auto [low, high] = chance(random, 0.6) ? std::pair{-between(random, 0, 1500) / 1000.0 - 0.002,
                                                                     between(random, 0, 1500) / 1000.0 + 0.002}
                                                         : ranges.next();
            eGraph& shown = tab.graphs[slip];
            fixAxis(shown.axes[0], low, high, 500);
            if (chance(random, 0.25)) {
                shown.axes.push_back(shown.axes[0]);
                fixAxis(shown.axes[1], 0, between(random, 1, 20) * 1000, 1);
            }
            const int height = between(random, 120, 700);
            eGraphView view = eGraphView::of({scaledAxisAreaWidth() + between(random, 200, 900), height}, 0.05, 0);
            // A pane keeps its canvas as high as its lowest graph needs, where it can.
            const bool roomy = leastCanvasHeight(view, layoutGraphs(tab, view)) <= height;
            // Scrolled graphs, anywhere along their height.
            if (const int overflow = graphsOverflow(tab, view); overflow > 0) {
                view.graphsOffset = between(random, 0, overflow);
                layoutGraphs(tab, view);
            }
            const wxRect area = graphRect(tab, view, slip);
            const std::string where =
                wxString::Format("%d dpi, %s, %d graphs, slip %d of %zu channels, range %g to "
                                 "%g, canvas %dx%d, offset %d, graph %d+%d",
                                 dpi, compared ? "compared" : "alone", graphCount, slip, graphs[slip].size(), low, high,
                                 view.size.x, view.size.y, view.graphsOffset, area.y, area.height)
                    .utf8_string();
            const std::vector<ePlacedNumber> numbers = placedNumbers(tab, view, slip);
            for (const ePlacedNumber& number : numbers) {
                const int middle = number.text.rect.y + number.text.rect.height / 2;
                EXPECT_TRUE(middle >= number.highestY - 2 && middle <= number.lowestY + 2)
                    << "\"" << number.text.text << "\" at " << middle << ", its value from " << number.highestY
                    << " to " << number.lowestY << "; " << where;
            }
            const wxRect sight = graphsArea(view);
            // Where the numbers are short enough to be written whole.
            const bool plain = high - low >= 0.01 && std::max(-low, high) < 10;
            if (plain && roomy && sight.Contains(area.GetTopLeft()) && sight.Contains(area.GetBottomRight())) {
                ++wholeGraphs;
                std::size_t left = 0;
                for (const ePlacedNumber& number : numbers)
                    left += number.text.rect.GetRight() < scaledAxisAreaWidth() ? 1 : 0;
                EXPECT_GE(left, 2U) << where;
            }
        }
    }
    EXPECT_GT(wholeGraphs, 800) << "whole graphs";
}
