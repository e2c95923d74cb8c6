#include "Support/Gui/Charts.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "UI/Charts/ChartLayout.h"
#include "UI/Charts/ChartPainter.h"

#include <gmock/gmock.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

using testing::ElementsAre;

constexpr eRgb kRed{255, 0, 0};
constexpr eRgb kGreen{0, 255, 0};

/// A chart as painted, and where its parts lie.
struct ePicture {
    ePicture(const eChart& chart, wxSize size) : bitmap(size), dc(bitmap), layout(dc, chart, size)
    {
        paintChart(dc, size, chart);
        dc.SelectObject(wxNullBitmap);
        image = bitmap.ConvertToImage();
    }

    [[nodiscard]] eRgb at(int plot, double x, double y) const
    {
        const wxPoint pixel(layout.frames.at(plot).xOf(x), layout.frames.at(plot).yOf(y));
        return {image.GetRed(pixel.x, pixel.y), image.GetGreen(pixel.x, pixel.y), image.GetBlue(pixel.x, pixel.y)};
    }

    wxBitmap bitmap;
    wxMemoryDC dc;
    eChartLayout layout;
    wxImage image;
};

TEST(NumberAxis, TicksAreRoundAndLabelledWithTheDecimalsTheyNeed)
{
    EXPECT_THAT(labelsOf({.maximum = 100, .decimals = 0}), ElementsAre("0", "20", "40", "60", "80", "100"));
    EXPECT_THAT(labelsOf({.maximum = 1, .decimals = 0}), ElementsAre("0", "0.2", "0.4", "0.6", "0.8", "1"));
    EXPECT_THAT(labelsOf({.maximum = 0.3, .fixedTickInterval = 0.1}), ElementsAre("0.00", "0.10", "0.20", "0.30"));
    EXPECT_THAT(labelsOf({.minimum = -0.9, .maximum = 0, .fixedTickInterval = 0.3}),
                ElementsAre("-0.90", "-0.60", "-0.30", "0.00"));
    EXPECT_THAT(labelsOf({.maximum = 2, .fixedTickInterval = 1, .fixedLabels = {"a", "b"}}),
                ElementsAre("a", "b", "2.00"));
    EXPECT_THAT(labelsOf({.maximum = std::numeric_limits<double>::infinity()}), ElementsAre());
}

TEST(NumberAxis, TimesAreRoundedToMilliseconds)
{
    EXPECT_THAT(labelsOf({.minimum = 83, .maximum = 84, .timeLabels = true}),
                ElementsAre("1:23", "1:23.200", "1:23.400", "1:23.600", "1:23.800", "1:24"));
    EXPECT_THAT(labelsOf({.minimum = 59, .maximum = 60, .fixedTickInterval = 0.5, .timeLabels = true}),
                ElementsAre("59", "59.500", "1:00"));
    // Beyond what 32 bits of milliseconds hold, about 596 hours.
    EXPECT_THAT(labelsOf({.minimum = 3e6, .maximum = 3e6 + 0.5, .fixedTickInterval = 0.25, .timeLabels = true}),
                ElementsAre("50000:00", "50000:00.250", "50000:00.500"));
    EXPECT_THAT(labelsOf({.minimum = -1.5, .maximum = 0, .fixedTickInterval = 1.5, .timeLabels = true}),
                ElementsAre("-1.500", "0"));
}

TEST(ChartPainter, BarsStandAtTheirValuesInStackedPlots)
{
    const eNumberAxis xAxis{.minimum = -10, .maximum = 30, .fixedTickInterval = 10};
    const eChart chart{.plots = {{xAxis, {.maximum = 100}, {{0, 10, false, {50, 0, 90}, kRed}}},
                                 {xAxis, {.maximum = 100}, {{0, 10, true, {50, 0, 90}, kGreen}}}}};
    const ePicture picture(chart, {600, 500});
    const eRgb background = kChartBackground.rgb();

    EXPECT_EQ(picture.at(0, 9, 47), kRed);
    EXPECT_EQ(picture.at(0, 9, 53), background);
    EXPECT_EQ(picture.at(0, -1, 47), background);
    EXPECT_EQ(picture.at(0, 15, 3), background);
    EXPECT_EQ(picture.at(0, 29, 87), kRed);
    EXPECT_EQ(picture.at(1, -4, 47), kGreen);
    EXPECT_EQ(picture.at(1, 6, 47), background);
    EXPECT_LT(picture.layout.frames[0].area.GetBottom(), picture.layout.frames[1].area.y);
}

TEST(ChartPainter, ASinglePositionLiesInTheMiddle)
{
    const eChart chart{.plots = {{{.minimum = 1, .maximum = 1}, {.maximum = 10}, {}, {{{{1, 3}}, kRed}}}}};
    const ePicture picture(chart, {400, 300});
    const ePlotFrame& frame = picture.layout.frames.at(0);
    EXPECT_NEAR(frame.xOf(1), frame.area.x + frame.area.width / 2.0, 1);
    EXPECT_EQ(picture.at(0, 1, 3), kRed);
}

TEST(ChartPainter, EverySizeKeepsThePlotInsideOrDrawsNone)
{
    const eNumberAxis names{
        .maximum = 3, .fixedTickInterval = 1, .fixedLabels = {"", "Launch control"}, .skipsLabels = false};
    const eChart chart{"Title", {{names, {.title = "Time [s]"}, {{1, 1, true, {0.5}, kRed}}}}, {{"rpm < 5000.00"}}};
    for (const int width : {1, 13, 70, 200, 900}) {
        for (const int height : {1, 40, 80, 300}) {
            const ePicture picture(chart, {width, height});
            for (const ePlotFrame& frame : picture.layout.frames)
                EXPECT_TRUE(wxRect(0, 0, width, height).Contains(frame.area)) << width << " x " << height;
        }
    }
    EXPECT_TRUE(ePicture(chart, {200, 300}).layout.xLabelsUpright);
    EXPECT_FALSE(ePicture(chart, {900, 300}).layout.xLabelsUpright);
}

TEST(ChartPainter, ALowChartGivesTheLinesOfItsTitleThenOfItsLegendToItsPlots)
{
    const eChart chart{.title = "Title",
                       .plots = {{{.maximum = 10}, {.maximum = 10}, {{0, 1, true, {5, 8}, kRed}}}},
                       .legend = {{"Lap A1", kRed}, {"Lap B1", kGreen}},
                       .legendPlace = eLegendPlace::BelowTitle};
    // From high to low: title and legend, the legend alone, the plot alone, then nothing; never back.
    const auto stage = [](const eChartLayout& layout) {
        if (layout.frames.empty())
            return 3;
        return layout.title.height > 0 ? 0 : layout.legendTexts.empty() ? 2 : 1;
    };
    std::vector<int> stages;
    for (int height = 400; height > 0; height -= 3) {
        const ePicture picture(chart, {400, height});
        const int now = stage(picture.layout);
        if (stages.empty() || stages.back() != now)
            stages.push_back(now);
        for (const ePlotFrame& frame : picture.layout.frames)
            EXPECT_TRUE(wxRect(0, 0, 400, height).Contains(frame.area)) << height;
        if (now < 2)
            EXPECT_EQ(picture.layout.legendTexts.size(), chart.legend.size()) << height;
    }
    EXPECT_THAT(stages, ElementsAre(0, 1, 2, 3));
}

TEST(ChartPainter, TheLeastChartHeightIsTheLeastThatDrawsItsPlots)
{
    const eNumberAxis xAxis{.maximum = 110, .decimals = 0};
    const eNumberAxis percent{.maximum = 40, .decimals = 0, .title = "Percent [%]"};
    eChart chart{.title = "Histogram of @TPS",
                 .plots = {{xAxis, percent, {{0, 10, false, {38, 3, 2, 2, 2, 1, 1, 1, 2, 12, 31}, kRed}}},
                           {xAxis, percent, {{0, 10, false, {36, 3, 2, 2, 3, 1, 1, 1, 2, 11, 30}, kGreen}}}}};
    wxBitmap scratch(1, 1);
    wxMemoryDC measure(scratch);
    for (const bool keepsTitle : {false, true}) {
        chart.keepsTitle = keepsTitle;
        for (const int width : {120, 235, 470}) {
            const int least = leastChartHeight(measure, chart, width);
            ASSERT_GT(least, 0) << width;
            EXPECT_FALSE(eChartLayout(measure, chart, {width, least}).frames.empty()) << width;
            EXPECT_TRUE(eChartLayout(measure, chart, {width, least - 1}).frames.empty()) << width;
            EXPECT_EQ(eChartLayout(measure, chart, {width, least}).title.height > 0, keepsTitle) << width;
        }
    }
    EXPECT_EQ(leastChartHeight(measure, chart, 5), 0);
    EXPECT_EQ(leastChartHeight(measure, eChart{}, 400), 0);
}

/// Two laps' plots stacked a line of text high each would name one number of their scale ("0") over a flat strip of
/// bars, as on a laptop's analysis desktop at 200 % text. A plot that is drawn at all is high enough for two numbers
/// of its scale; a lower chart gives its room to fewer plots or to
/// none. At 100 % text, a chart of half the size has the same proportions.
TEST(ChartPainter, EveryPlotDrawnNamesTwoNumbersOfItsScale)
{
    const eNumberAxis xAxis{.maximum = 110, .decimals = 0};
    const eNumberAxis percent{.maximum = 40, .decimals = 0, .title = "Percent [%]"};
    const eChart chart{.title = "Histogram of @TPS",
                       .plots = {{xAxis, percent, {{0, 10, false, {38, 3, 2, 2, 2, 1, 1, 1, 2, 12, 31}, kRed}}},
                                 {xAxis, percent, {{0, 10, false, {36, 3, 2, 2, 3, 1, 1, 1, 2, 11, 30}, kGreen}}}}};
    for (const int width : {235, 470}) {
        for (int height = 30; height <= 200; height += 5) {
            const wxSize size(width, height);
            wxBitmap scratch(1, 1);
            wxMemoryDC measure(scratch);
            const eChartLayout layout(measure, chart, size);
            eRecordingDC dc(size);
            paintChart(dc, size, chart);
            // Where the plots are not stacked, one shows both laps.
            if (layout.frames.size() == 1)
                EXPECT_EQ(layout.frames.front().plot->bars.size(), 2U) << width << " x " << height;
            for (const ePlotFrame& frame : layout.frames) {
                int numbers = 0;
                for (const eDrawnText& text : dc.drawnTexts()) {
                    const int middle = text.rect.y + text.rect.height / 2;
                    numbers += text.rect.GetRight() < frame.bounds.x && middle >= frame.area.y &&
                               middle <= frame.area.GetBottom() && text.text.IsNumber();
                }
                EXPECT_GE(numbers, 2) << width << " x " << height << ": a plot " << frame.bounds.width << " x "
                                      << frame.bounds.height;
            }
        }
    }
}

/// A histogram about 150 px wide kept its large title font and read "Histogr…", and a short one "Histogram of @…":
/// the channel's name, which only the title gives, went first. A narrow chart writes its title smaller, down to the
/// least size, before it shortens it, and then shortens what comes before the name, and the name last.
TEST(ChartPainter, ANarrowTitleGetsSmallerThenShortensBeforeTheName)
{
    const eNumberAxis axis{.maximum = 100, .decimals = 0};
    const eChart chart{.title = "Histogram of ",
                       .plots = {{axis, axis, {{0, 10, false, {5, 8}, kRed}}}},
                       .keepsTitle = true,
                       .titleName = "@SPEED (ecu.speed)"};
    const wxString whole = chart.title + chart.titleName;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        wxBitmap scratch(1, 1);
        wxMemoryDC measure(scratch);
        int points = kChartTitlePoints;
        for (int width = 900; width >= 40; width -= 10) {
            const std::string where = std::to_string(dpi) + " dpi, " + std::to_string(width) + " wide";
            const eChartLayout layout(measure, chart, {width, 400});
            EXPECT_LE(layout.titlePoints, points) << where;
            EXPECT_GE(layout.titlePoints, kLeastChartTitlePoints) << where;
            points = layout.titlePoints;
            measure.SetFont(chartTitleFont(layout.titlePoints));
            EXPECT_LE(measure.GetTextExtent(layout.titleText).x, layout.title.width) << where;
            if (layout.titleText == whole)
                continue;
            EXPECT_EQ(layout.titlePoints, kLeastChartTitlePoints) << where << ": \"" << layout.titleText << "\"";
            if (measure.GetTextExtent("H\u2026 " + chart.titleName).x <= layout.title.width)
                EXPECT_TRUE(layout.titleText.EndsWith(" " + chart.titleName))
                    << where << ": \"" << layout.titleText << "\"";
            else
                EXPECT_FALSE(layout.titleText.StartsWith("H")) << where << ": \"" << layout.titleText << "\"";
        }
        EXPECT_EQ(points, kLeastChartTitlePoints) << dpi;
    }
    useTextScale(96);
}

}  // namespace

namespace {

/// A histogram of two laps in a low pane at large text named its scale "P…", and in a pane that scrolled to its plots
/// "rce…", the rest of the title out of sight below them: a chart that has the room writes its axis's title whole,
/// upwards beside its plots where their height holds it, else level beside the numbers where the chart is wide;
/// shortened after a whole word, or left out, only in a chart both too low and too narrow for it. It never lies on a
/// number, and keeps beside the plots.
TEST(ChartPainter, TheAxisTitleIsWholeWhereTheChartHasRoomForIt)
{
    const eNumberAxis xAxis{.maximum = 110, .decimals = 0};
    const eNumberAxis percent{.maximum = 40, .decimals = 0, .title = "Percent [%]"};
    const eChart chart{.title = "Histogram of @TPS",
                       .plots = {{xAxis, percent, {{0, 10, false, {38, 3, 2, 2, 2, 1, 1, 1, 2, 12, 31}, kRed}}},
                                 {xAxis, percent, {{0, 10, false, {36, 3, 2, 2, 3, 1, 1, 1, 2, 11, 30}, kGreen}}}}};
    for (const int dpi : {96, 192}) {
        useTextScale(dpi);
        wxBitmap scratch(1, 1);
        wxMemoryDC measure(scratch);
        measure.SetFont(chartLabelFont());
        const int titleLength = measure.GetTextExtent(percent.title).x;
        for (const int width : {120, 235, 470, 900}) {
            for (int height = 40; height <= 400; height += 10) {
                const wxSize size(width, height);
                const std::string where =
                    std::to_string(dpi) + " dpi, " + std::to_string(width) + " x " + std::to_string(height);
                const eChartLayout layout(measure, chart, size);
                if (layout.frames.empty())
                    continue;
                eRecordingDC dc(size);
                paintChart(dc, size, chart);
                std::vector<eDrawnText> titles;
                std::vector<wxRect> numbers;
                for (const eDrawnText& text : dc.drawnTexts())
                    (text.text.IsNumber() ? numbers.push_back(text.rect) : titles.push_back(text));
                for (const eDrawnText& text : dc.drawnUpwardTexts())
                    titles.push_back(text);
                std::erase_if(titles, [&](const eDrawnText& text) { return text.rect.Intersects(layout.title); });
                const int plotsTop = layout.frames.front().area.y;
                const int plotsHeight = layout.frames.back().area.GetBottom() + 1 - plotsTop;
                const bool roomy = plotsHeight >= titleLength || width >= 470;
                EXPECT_TRUE(!titles.empty() || !roomy) << where;
                for (const eDrawnText& title : titles) {
                    EXPECT_TRUE(title.text == percent.title ||
                                (!roomy && title.text == wxString::FromUTF8("Percent\u2026")))
                        << where << ": \"" << title.text << "\"";
                    EXPECT_TRUE(wxRect(size).Contains(title.rect)) << where;
                    EXPECT_GE(title.rect.y, plotsTop) << where;
                    EXPECT_LE(title.rect.GetBottom(), plotsTop + plotsHeight) << where;
                    for (const wxRect& number : numbers)
                        EXPECT_FALSE(number.Intersects(title.rect)) << where << ": \"" << title.text << "\"";
                }
            }
        }
    }
    useTextScale(96);
}

}  // namespace
