#include "PaintFixture.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/SampleSeries.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/LabelReading.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PlotLayout.h"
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
    for (int power = -4; power <= 13; ++power) {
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
/// as far as the edge allows, or not at all.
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
