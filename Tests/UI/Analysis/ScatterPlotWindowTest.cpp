#include "UI/Analysis/ScatterPlotWindow.h"

#include "Engine/Base/Contrast.h"
#include "GraphFollowerFixture.h"
#include "Support/Gui/PropertyRows.h"
#include "Support/Gui/RecordingDC.h"
#include "UI/Analysis/ChannelLabel.h"
#include "UI/Analysis/ScatterImage.h"
#include "UI/Analysis/ScatterOverlay.h"
#include "UI/Analysis/ScatterPlotConfigDialog.h"
#include "UI/Theme/Colours.h"

#include <wx/dcmemory.h>

#include <random>

using testing::ElementsAre;

namespace {

class ScatterPlotWindow : public GraphFollowerFixture {
protected:
    eScatterPlotWindow& addPlot(ePaneSettings::Entries settings = {})
    {
        settings.insert({{"axisX", "ecu.rpm"}, {"axisY", "ecu.map"}, {"axisZ", "ecu.speed"}});
        return host.add<eScatterPlotWindow>("ScatterPlot", settings);
    }
};

/// The numbers that the picture writes beside its frame, by scale: below it the X scale's, left of it the Y scale's and
/// right of it the colour bar's, each in its order along the scale.
struct eScaleNumbers {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> colour;

    eScaleNumbers(const std::vector<eDrawnText>& texts, const wxRect& frame)
    {
        std::vector<std::pair<int, double>> level;
        std::vector<std::pair<int, double>> left;
        std::vector<std::pair<int, double>> right;
        for (const eDrawnText& text : texts) {
            double value = 0;
            if (!text.text.ToCDouble(&value) || frame.Intersects(text.rect))
                continue;
            if (text.rect.y > frame.GetBottom())
                level.emplace_back(text.rect.x, value);
            else if (text.rect.GetRight() < frame.x)
                left.emplace_back(-text.rect.y, value);
            else if (text.rect.x > frame.GetRight())
                right.emplace_back(-text.rect.y, value);
        }
        const auto values = [](std::vector<std::pair<int, double>> numbers) {
            std::ranges::sort(numbers);
            std::vector<double> ordered;
            for (const auto& [place, value] : numbers)
                ordered.push_back(value);
            return ordered;
        };
        x = values(level);
        y = values(left);
        colour = values(right);
    }

    /// Empty where every scale's numbers lie at one step from each other; else the numbers of those that do not.
    [[nodiscard]] std::string unevenSteps() const
    {
        std::string uneven;
        for (const auto& [name, numbers] : {std::pair("x", &x), {"y", &y}, {"colour", &colour}}) {
            bool even = true;
            for (std::size_t i = 2; i < numbers->size(); ++i) {
                const double step = (*numbers)[1] - (*numbers)[0];
                even = even && std::abs((*numbers)[i] - (*numbers)[i - 1] - step) < 1e-9 * std::abs(step);
            }
            if (!even) {
                uneven += std::string(name) + ":";
                for (const double value : *numbers)
                    uneven += " " + wxString::FromCDouble(value).utf8_string();
                uneven += " ";
            }
        }
        return uneven;
    }
};

/// Both axes run from 0 to 8000, and the one point lies at (4000, 4000).
class ScatterPicture : public testing::Test {
protected:
    ScatterPicture()
    {
        declareChannels({{.name = "t.x"}});
        addTestLog(kTicksPerFrame);
        fillConstantChannel("t.x", 25, 4000);
        settings.x = settings.y = {eChannelRef::fromName("t.x"), false, 0, 8000};
        plot = computeScatterPlot(settings, {});
        layout = eScatterLayout::of(plot, bitmap.GetSize());
    }

    /// Around all pixels of that colour within the area.
    [[nodiscard]] wxRect boundsOf(eRgb colour, const wxRect& area) const
    {
        const wxImage image = bitmap.ConvertToImage();
        wxRect bounds;
        for (int y = area.y; y <= area.GetBottom(); ++y) {
            for (int x = area.x; x <= area.GetRight(); ++x) {
                if (eRgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)} == colour)
                    bounds.Union({x, y, 1, 1});
            }
        }
        return bounds;
    }

    static wxPoint centreOf(const wxRect& area) { return area.GetTopLeft() + area.GetSize() / 2; }

    eScatterSettings settings;
    eScatterPlot plot;
    eScatterLayout layout;
    wxBitmap bitmap{460, 400, 24};
};

}  // namespace

TEST_F(ScatterPicture, PointAndCrossLieOnTheGridLinesOfTheirValues)
{
    ASSERT_THAT(layout.xTicks.values, ElementsAre(0, 2000, 4000, 6000, 8000));
    ASSERT_THAT(layout.yTicks.values, ElementsAre(0, 2000, 4000, 6000, 8000));
    {
        wxMemoryDC dc(bitmap);
        drawPlotImage(dc, layout, plot, settings);
    }
    const wxPoint point = centreOf(boundsOf({195, 102, 0}, layout.frame));
    EXPECT_LE(std::abs(point.x - centreOf(layout.frame).x), 1);
    EXPECT_LE(std::abs(point.y - centreOf(layout.frame).y), 1);

    constexpr eRgb kGridLine{112, 112, 112};
    EXPECT_EQ(boundsOf(kGridLine, {point.x - 20, point.y + 20, 40, 10}).x, point.x);
    EXPECT_EQ(boundsOf(kGridLine, {point.x + 20, point.y - 20, 10, 40}).y, point.y);
    {
        wxMemoryDC dc(bitmap);
        drawCursorAndTrace(dc, layout, plot, settings, {.base = {4000, 4000}});
    }
    EXPECT_EQ(centreOf(boundsOf({220, 220, 220}, wxRect(point - wxPoint(5, 3), point + wxPoint(-3, 3)))).y, point.y);
    EXPECT_EQ(centreOf(boundsOf({220, 220, 220}, wxRect(point - wxPoint(3, 5), point + wxPoint(3, -3)))).x, point.x);

    // Two of the smallest markers side by side both keep their colour.
    settings.pointSize = 1;
    plot.points = {{.x = 4000, .y = 4000, .colourIndex = 120}, {.x = 4025, .y = 4000, .colourIndex = 120}};
    {
        wxMemoryDC dc(bitmap);
        drawPlotImage(dc, layout, plot, settings);
    }
    EXPECT_TRUE(boundsOf({195, 102, 0}, layout.frame).Contains(point));
}

/// Every line of the grid, the one at zero and those of round tens above all, stands out from the plot in either
/// scheme.
TEST_F(ScatterPicture, EveryGridLineStandsOutInEitherScheme)
{
    settings.x.min = -20;
    settings.x.max = 100;
    plot = computeScatterPlot(settings, {});
    layout = eScatterLayout::of(plot, bitmap.GetSize());
    ASSERT_THAT(layout.xTicks.values, testing::IsSupersetOf({0.0, 20.0, 100.0}));
    for (const bool dark : {true, false}) {
        theDarkModeOn = dark;
        {
            wxMemoryDC dc(bitmap);
            drawPlotImage(dc, layout, plot, settings);
        }
        const wxImage image = bitmap.ConvertToImage();
        const auto at = [&](int x, int y) {
            return eRgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
        };
        const wxRect& frame = layout.frame;
        for (const double value : layout.xTicks.values) {
            const int x = layout.xAt((value - plot.x.minimum()) / (plot.x.maximum() - plot.x.minimum()));
            const eRgb background = at(x + 3, frame.y + frame.height / 3);
            double most = 1;
            for (int y = frame.y; y < frame.y + frame.height / 3; ++y)
                most = std::max(most, contrastRatio(at(x, y), background));
            EXPECT_GE(most, 3.0) << (dark ? "dark" : "light") << ": the line at " << value;
        }
    }
    theDarkModeOn = true;
}

TEST_F(ScatterPicture, ACanvasTooNarrowForAPlotStillNamesItsAxesAndColourChannel)
{
    for (const bool coloured : {false, true}) {
        settings.colour = coloured ? settings.x : eScatterAxis{};
        plot = computeScatterPlot(settings, {});
        for (const int width : {55, 45}) {
            const wxSize size(width, 400);
            layout = eScatterLayout::of(plot, size);
            ASSERT_TRUE(layout.frame.IsEmpty()) << width;
            eRecordingDC dc(size);
            drawPlotImage(dc, layout, plot, settings);
            // The X title, then the colour channel's, which is drawn without a colour channel too (empty); the Y
            // title is rotated and so not recorded.
            ASSERT_EQ(dc.drawnTexts().size(), 2U) << width;
            EXPECT_TRUE(dc.drawnTexts()[0].text.StartsWith("t")) << dc.drawnTexts()[0].text;
            EXPECT_EQ(dc.drawnTexts()[1].text.StartsWith("t"), coloured) << dc.drawnTexts()[1].text;
            for (const eDrawnText& text : dc.drawnTexts())
                EXPECT_TRUE(text.text.empty() || wxRect(size).Contains(text.rect)) << text.text << " in " << width;
        }
    }
}

/// A plot a sixth of a laptop's screen wide at 150 % text: the upward Y title ends above the X title's line, so that
/// the two do not run together as "@@LAT_G" where they meet in the corner.
TEST(ScatterPictureSmall, TheAxisTitlesStandApartInANarrowPlot)
{
    declareChannels({{.name = "ecu.lateralAcceleration", .unit = "G", .divider = 100, .offset = -300},
                     {.name = "ecu.longitudinalAcceleration", .unit = "G", .divider = 100, .offset = -300}});
    addTestLog(20 * kTicksPerSecond);
    fillChannelWith("ecu.lateralAcceleration", 25, [](double s) { return 1.5 * std::sin(s); });
    fillChannelWith("ecu.longitudinalAcceleration", 25, [](double s) { return std::cos(s); });
    eScatterSettings settings;
    settings.x = {eChannelRef::fromName("ecu.lateralAcceleration"), true, -2, 2};
    settings.y = {eChannelRef::fromName("ecu.longitudinalAcceleration"), true, -2, 2};
    const eScatterPlot plot = computeScatterPlot(settings, {});
    useTextScale(144);
    const struct eNormalText {
        ~eNormalText() { useTextScale(96); }
    } normalAfterwards;
    for (const wxSize size : {wxSize(800, 600), wxSize(232, 200)}) {
        const std::string where = std::to_string(size.x) + " x " + std::to_string(size.y);
        const eScatterLayout layout = eScatterLayout::of(plot, size);
        eRecordingDC dc(size);
        drawPlotImage(dc, layout, plot, settings);
        ASSERT_EQ(dc.drawnUpwardTexts().size(), 1U) << where;
        const wxRect yTitle = dc.drawnUpwardTexts().front().rect;
        const auto xTitle = std::ranges::find_if(
            dc.drawnTexts(), [](const eDrawnText& text) { return text.text.StartsWith("ecu.lateral"); });
        ASSERT_NE(xTitle, dc.drawnTexts().end()) << where;
        EXPECT_LT(yTitle.GetBottom(), xTitle->rect.GetTop()) << where << ": the Y title reaches down beside the X one";
    }
}

/// Every text of the picture and of its readout, in panes from 100 x 100 to 1600 x 1000 at three text scales, with
/// short and long titles, with and without units and a colour channel: none covers another or reaches out of the pane,
/// each scale writes its numbers at one step from each other, and a title without room enough is shortened with "…",
/// never cut or changed. A title that takes no more than half of a pane at least 300 x 300 is whole. A pane of 64 x 80
/// at 100 % text, and one as much larger as the text is, holds a plot: at 200 % text one a tenth of a laptop's screen
/// wide drew only its titles.
TEST(ScatterPictureSmall, NoTextCoversAnotherOrLeavesThePane)
{
    declareChannels({{.name = "t"},
                     {.name = "ecu.lateralAcceleration", .unit = "G", .divider = 100, .offset = -300},
                     {.name = "ecu.longitudinalAcceleration", .unit = "G", .divider = 100, .offset = -300},
                     {.name = "ecu.rpm", .unit = "rpm"},
                     {.name = "math.slipAgainstTheFastestLapOfTheDay", .unit = "%", .divider = 10}});
    addTestLog(20 * kTicksPerSecond);
    fillChannelWith("t", 25, [](double s) { return 40 * s; });
    fillChannelWith("ecu.lateralAcceleration", 25, [](double s) { return 1.5 * std::sin(s); });
    fillChannelWith("ecu.longitudinalAcceleration", 25, [](double s) { return std::cos(s); });
    fillChannelWith("ecu.rpm", 25, [](double s) { return 6000 + 5000 * std::sin(s / 3); });
    fillChannelWith("math.slipAgainstTheFastestLapOfTheDay", 25, [](double s) { return 120 * std::cos(s / 2); });
    const char* const names[] = {"t", "ecu.lateralAcceleration", "ecu.longitudinalAcceleration", "ecu.rpm",
                                 "math.slipAgainstTheFastestLapOfTheDay"};
    // Fixed ranges give numbers as wide as a channel's range allows.
    const std::pair<double, double> fixedRanges[] = {{0, 1000}, {-2, 2}, {-1.25, 1.25}, {0, 12000}, {-3276, 3276}};

    std::mt19937 random(20261229);
    const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
    const auto axisOf = [&](int channel) {
        const bool fixed = pick(2) == 0;
        return eScatterAxis{eChannelRef::fromName(names[channel]), !fixed, fixedRanges[channel].first,
                            fixedRanges[channel].second};
    };
    std::vector<int> widths;
    std::vector<int> heights;
    for (double width = 100; width < 1600; width *= 1.09)
        widths.push_back(static_cast<int>(width));
    for (double height = 100; height < 1000; height *= 1.09)
        heights.push_back(static_cast<int>(height));
    widths.push_back(1600);
    heights.push_back(1000);

    const auto isNumber = [](const wxString& text) {
        double value = 0;
        return text.ToCDouble(&value);
    };
    const auto standsFor = [](const wxString& text, const wxString& title) {
        wxString start;
        return text == title || (text.EndsWith(wxString::FromUTF8("…"), &start) && title.StartsWith(start));
    };
    const auto describe = [](const eDrawnText& text) {
        return text.text.utf8_string() + " at " + std::to_string(text.rect.x) + ", " + std::to_string(text.rect.y) +
               " (" + std::to_string(text.rect.width) + " x " + std::to_string(text.rect.height) + ")";
    };
    const struct eNormalText {
        ~eNormalText() { useTextScale(96); }
    } normalAfterwards;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const int width : widths) {
            for (const int height : heights) {
                eScatterSettings settings;
                settings.x = axisOf(pick(5));
                settings.y = axisOf(pick(5));
                if (pick(3) != 0)
                    settings.colour = axisOf(pick(5));
                settings.legendPlacement = static_cast<eLegendPlacement>(pick(4));
                const eScatterPlot plot = computeScatterPlot(settings, {});
                const wxSize size(width, height);
                const std::string where = std::to_string(dpi) + " dpi, " + std::to_string(width) + " x " +
                                          std::to_string(height) + ", " + settings.x.channel.name.utf8_string() +
                                          " / " + settings.y.channel.name.utf8_string() + " / " +
                                          settings.colour.channel.name.utf8_string();
                const eScatterLayout layout = eScatterLayout::of(plot, size);
                EXPECT_TRUE(layout.frame.width > 0 || width < 64 * dpi / 96 || height < 80 * dpi / 96)
                    << where << ": no plot";
                eRecordingDC dc(size);
                drawPlotImage(dc, layout, plot, settings);
                const eScatterCursor cursor{.base = {plot.points.at(7).x, plot.points.at(7).y, 0}};
                const wxRect legend = drawScatterLegend(dc, layout, plot, settings, cursor);

                std::vector<eDrawnText> texts = dc.drawnTexts();
                // The readout has all its rows wherever three rows of the scales' numbers take no more than three
                // quarters of the plot's height, within its inset from the corner.
                const auto rowLabels = std::ranges::count_if(texts, [&](const eDrawnText& text) {
                    return legend.Contains(text.rect) &&
                           (text.text == "x: " || text.text == "y: " || text.text == "c: ");
                });
                if (!legend.IsEmpty()) {
                    wxBitmap scratch(1, 1);
                    wxMemoryDC measure(scratch);
                    measure.SetFont(scatterLabelFont());
                    const int least = 3 * measure.GetCharHeight() + 2 * 4;
                    const int frameHeight = layout.frame.height;
                    if (frameHeight * 3 / 4 >= least && frameHeight - height * 4 / 100 >= least)
                        EXPECT_EQ(rowLabels, 3)
                            << where << ": a readout of " << legend.height << " in a plot " << frameHeight << " high";
                }
                // A scale that cannot write all its numbers at one step writes fewer, at a coarser one.
                EXPECT_EQ(eScaleNumbers(texts, layout.frame).unevenSteps(), "") << where;
                // A readout that cannot show both x and y keeps clear of the plot's middle.
                const wxPoint middle = layout.frame.GetTopLeft() + layout.frame.GetSize() / 2;
                EXPECT_TRUE(rowLabels >= 2 || !legend.Contains(middle)) << where << ": a readout of " << rowLabels;
                ASSERT_EQ(dc.drawnUpwardTexts().size(), 1U) << where;
                const eDrawnText& yTitle = dc.drawnUpwardTexts().front();
                texts.push_back(yTitle);
                std::erase_if(texts, [](const eDrawnText& text) { return text.text.empty(); });
                const wxString titles[] = {channelAxisTitle(settings.x.channel), channelAxisTitle(settings.y.channel),
                                           channelAxisTitle(settings.colour.channel)};
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    const eDrawnText& text = texts[i];
                    EXPECT_TRUE(wxRect(size).Contains(text.rect))
                        << where << ": " << describe(text) << " leaves the pane";
                    for (std::size_t j = 0; j < i; ++j)
                        EXPECT_FALSE(texts[j].rect.Intersects(text.rect))
                            << where << ": " << describe(text) << " on " << describe(texts[j]);
                    if (legend.Contains(text.rect))
                        continue;
                    EXPECT_FALSE(legend.Intersects(text.rect)) << where << ": the readout on " << describe(text);
                    if (isNumber(text.text))
                        continue;
                    EXPECT_TRUE(
                        std::ranges::any_of(titles, [&](const wxString& title) { return standsFor(text.text, title); }))
                        << where << ": " << text.text;
                }
                EXPECT_TRUE(standsFor(yTitle.text, titles[1])) << where << ": " << yTitle.text;
                if (width >= 300 && height >= 300) {
                    wxBitmap scratch(1, 1);
                    wxMemoryDC measure(scratch);
                    measure.SetFont(scatterTitleFont());
                    const auto isWhole = [&](const wxString& title) {
                        return std::ranges::any_of(texts, [&](const eDrawnText& text) { return text.text == title; });
                    };
                    EXPECT_TRUE(measure.GetTextExtent(titles[0]).x > width / 2 || isWhole(titles[0])) << where;
                    EXPECT_TRUE(measure.GetTextExtent(titles[1]).x > height / 2 || yTitle.text == titles[1]) << where;
                    EXPECT_TRUE(titles[2].empty() || measure.GetTextExtent(titles[2]).x > width / 2 ||
                                isWhole(titles[2]))
                        << where;
                }
                // One case is enough to show a fault.
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST_F(ScatterPicture, TheLegendLiesInTheChosenCornerOrNowhere)
{
    wxMemoryDC dc(bitmap);
    const auto boxAt = [&](eLegendPlacement placement) {
        settings.legendPlacement = placement;
        return drawScatterLegend(dc, layout, plot, settings, {});
    };
    const wxPoint inset(18, 16);
    EXPECT_EQ(boxAt(eLegendPlacement::TopLeft).GetTopLeft(), layout.frame.GetTopLeft() + inset);
    EXPECT_EQ(boxAt(eLegendPlacement::BottomRight).GetBottomRight(), layout.frame.GetBottomRight() - inset);
    EXPECT_EQ(boxAt(eLegendPlacement::TopRight).GetTop(), layout.frame.y + inset.y);
    EXPECT_EQ(boxAt(eLegendPlacement::BottomLeft).GetLeft(), layout.frame.x + inset.x);
    EXPECT_TRUE(boxAt(eLegendPlacement::Off).IsEmpty());
    plot = computeScatterPlot({}, {});
    EXPECT_TRUE(boxAt(eLegendPlacement::TopLeft).IsEmpty());
}

TEST_F(ScatterPicture, TheLegendKeepsToItsCornerOfASmallPlotAndOffItsTitles)
{
    settings.colour = settings.x;
    plot = computeScatterPlot(settings, {});
    const eScatterCursor cursor{.base = {4000, 4000, 4000}};
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const wxSize size : {wxSize(135, 400), wxSize(200, 150), wxSize(260, 200), wxSize(320, 260),
                                  wxSize(460, 400), wxSize(1000, 700)}) {
            layout = eScatterLayout::of(plot, size);
            for (const eLegendPlacement placement : {eLegendPlacement::TopLeft, eLegendPlacement::BottomRight}) {
                settings.legendPlacement = placement;
                eRecordingDC dc(size);
                const wxRect box = drawScatterLegend(dc, layout, plot, settings, cursor);
                const std::string where = std::to_string(dpi) + " dpi, " + std::to_string(size.x) + "x" +
                                          std::to_string(size.y) + " in " + std::to_string(layout.frame.width) + "x" +
                                          std::to_string(layout.frame.height);
                if (box.IsEmpty()) {
                    EXPECT_TRUE(dc.drawnTexts().empty()) << where;
                    // A plot of an ordinary size has its readout.
                    EXPECT_LT(layout.frame.width, 250) << where;
                    continue;
                }
                EXPECT_TRUE(layout.frame.Contains(box)) << where;
                EXPECT_LE(box.width, layout.frame.width * 3 / 5) << where;
                EXPECT_LE(box.height, layout.frame.height * 3 / 4) << where;
                const wxPoint centre = box.GetTopLeft() + box.GetSize() / 2;
                const wxPoint frameCentre = layout.frame.GetTopLeft() + layout.frame.GetSize() / 2;
                if (placement == eLegendPlacement::TopLeft)
                    EXPECT_TRUE(centre.x < frameCentre.x && centre.y < frameCentre.y) << where;
                else
                    EXPECT_TRUE(centre.x > frameCentre.x && centre.y > frameCentre.y) << where;
                // Every row that is written is written whole, inside the box: a value with its label.
                ASSERT_FALSE(dc.drawnTexts().empty()) << where;
                for (const eDrawnText& text : dc.drawnTexts())
                    EXPECT_TRUE(box.Contains(text.rect)) << text.text << " at " << where;
                EXPECT_EQ(dc.drawnTexts().front().text, "x: ") << where;
                if (size.x >= 1000)
                    EXPECT_GE(dc.drawnTexts().size(), 6U) << where;
            }
        }
    }
    useTextScale(96);
}

TEST_F(ScatterPlotWindow, KeepsItsSettingsAndTamesAbsurdOnes)
{
    const ePaneSettings::Entries saved{
        {"axisX", "ecu.rpm"}, {"autoscaleX", "1"}, {"minX", "0.00"},      {"maxX", "inf"},
        {"axisY", "ecu.map"}, {"autoscaleY", "0"}, {"minY", "-5.25"},     {"maxY", "75.00"},
        {"axisZ", "gone"},    {"autoscaleZ", "0"}, {"minZ", "1.00"},      {"maxZ", "inf"},
        {"pointSize", "5"},   {"traceWidth", "0"}, {"traceLength", "25"}, {"legendPlacement", "3"}};
    eScatterPlotWindow& pane = addPlot(saved);
    EXPECT_EQ(pane.currentSettings().entries(), saved);

    pane.loadSettings(ePaneSettings({{"axisX", "ecu.rpm"},
                                     {"autoscaleX", "0"},
                                     {"minX", "-1e30"},
                                     {"maxX", "1e30"},
                                     {"axisY", "ecu.map"},
                                     {"autoscaleY", "0"},
                                     {"pointSize", "99999"},
                                     {"traceLength", "2000000000"},
                                     {"traceWidth", "-4"},
                                     {"legendPlacement", "9"}}));
    settle();
    EXPECT_THAT(pane.currentSettings().entries(),
                testing::IsSupersetOf(ePaneSettings::Entries{
                    {"pointSize", "5"}, {"traceLength", "25"}, {"traceWidth", "0"}, {"legendPlacement", "0"}}));
}

TEST_F(ScatterPlotWindow, FollowsExclusionsTheSelectionAndTheStore)
{
    eScatterPlotWindow& pane = addPlot();
    EXPECT_EQ(pane.plot().points.size(), 6000U);
    theExcludedRanges.excludeLap(0);
    announce(eChange::Laps);
    EXPECT_EQ(pane.plot().points.size(), 3500U);
    select(1000, 1400);
    EXPECT_EQ(pane.plot().points.size(), 20U);

    compareTwoLaps(eXAxisMode::Distance);
    announce(eChange::Laps);
    shrinkAndRemoveLog(pane);
    EXPECT_TRUE(pane.plot().points.empty());
}

TEST_F(ScatterPlotWindow, ADoubleClickPutsTheCursorExactlyOnThePointsTick)
{
    eScatterPlotWindow& pane = addPlot({{"autoscaleX", "0"}, {"minX", "70"}, {"maxX", "90"}});
    select(4020, 4200);
    const eScatterLayout layout = pane.layout();

    clickAt(pane.canvas(), layout.colourBar.GetPosition() + wxPoint(5, 100), 1, 2);
    EXPECT_EQ(graph->cursor(), 4200);
    clickAt(pane.canvas(), {layout.xAt(0.5), layout.yAt(pane.plot().y.fractionOf(50))}, 1, 2);
    EXPECT_EQ(graph->cursor(), 4020);
    EXPECT_EQ(theLogStore.cursorTick, 4020);
}

TEST_F(ScatterPlotWindow, KeysAndMenuChangeMarkersAxesAndLegend)
{
    eScatterPlotWindow& pane = addPlot({{"autoscaleX", "0"}, {"minX", "1"}, {"maxX", "2"}});
    pressKeys("equal equal equal minus");
    EXPECT_EQ(pane.currentSettings().getInt("pointSize", 0), 4);
    chooseFromContextMenu(pane.canvas(), {100, 100}, "Down Down Down Down Return");
    chooseFromContextMenu(pane.canvas(), {200, 200}, "End Right Down Return");
    EXPECT_THAT(pane.currentSettings().entries(),
                testing::IsSupersetOf(ePaneSettings::Entries{
                    {"axisX", "ecu.map"}, {"axisY", "ecu.rpm"}, {"maxY", "2.00"}, {"legendPlacement", "1"}}));
}

TEST_F(ScatterPlotWindow, AGeneratedTableTakesTheAxesAndABreakpointForEachGridLine)
{
    const eScatterPlotWindow& pane = addPlot(
        {{"autoscaleX", "0"}, {"minX", "0"}, {"maxX", "5"}, {"autoscaleY", "0"}, {"minY", "20"}, {"maxY", "20.5"}});
    const ePaneSettings::Entries expected{{"axisX", "ecu.rpm"},  {"interpTypeX", "1"},     {"minValueX", "0.00"},
                                          {"maxValueX", "5.00"}, {"numOfBinsX", "6"},      {"axisY", "ecu.map"},
                                          {"interpTypeY", "1"},  {"minValueY", "20.00"},   {"maxValueY", "20.50"},
                                          {"numOfBinsY", "2"},   {"zChannel", "ecu.speed"}};
    EXPECT_EQ(pane.tableSettingsFromAxes().entries(), expected);
}

TEST_F(ScatterPlotWindow, PropertiesApplyOnOkEvenWithoutALog)
{
    eScatterPlotWindow& pane = addPlot({{"axisY", "gone"}, {"autoscaleY", "0"}, {"minY", "-5"}, {"maxY", "5"}});
    theLogStore.clear();
    announce(eChange::Store);
    ePaneSettings expected = pane.currentSettings();
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        onNextDialog([button](wxDialog& dialog) {
            edit(dialog, "Dot size", 1L);
            pressButton(dialog, button);
        });
        pane.canvas().SetFocus();
        pressKeys("space");
        expected.setInt("pointSize", button == wxID_OK ? 1 : 3);
        EXPECT_EQ(pane.currentSettings().entries(), expected.entries());
    }
}

TEST_F(ScatterPlotWindow, TheDialogTakesOnlyAscendingRangesAndANewChannelAutoscales)
{
    eScatterPlotConfigDialog dialog(&host.frame(), {.x = {eChannelRef::fromName("ecu.map")}});
    const eScatterAxis& axis = dialog.settings().x;
    const auto shownRange = [&] {
        return std::pair(rowOf(dialog, "X min value").realValue(), rowOf(dialog, "X max value").realValue());
    };
    EXPECT_EQ(shownRange(), std::pair(20.0, 90.0));
    EXPECT_FALSE(rowOf(dialog, "X min value").gridProperty->IsEnabled());
    EXPECT_EQ(rowOf(dialog, "Y channel").gridProperty->GetValueAsString(), "");

    edit(dialog, "X range mode", 1L);
    edit(dialog, "X min value", 10.0);
    edit(dialog, "X max value", 5.0);
    EXPECT_EQ(axis, (eScatterAxis{eChannelRef::fromName("ecu.map"), false, 10, 90}));

    edit(dialog, "X channel", "ecu.rpm");
    EXPECT_EQ(axis, eScatterAxis{eChannelRef::fromName("ecu.rpm")});
    EXPECT_EQ(shownRange(), std::pair(0.0, 2400.0));
    EXPECT_FALSE(rowOf(dialog, "X max value").gridProperty->IsEnabled());
    edit(dialog, "X channel", "");
    EXPECT_EQ(axis, eScatterAxis());
}

/// A pane a sixth of a desktop's width, at 150 % text, must not leave the plot a strip a few pixels wide between the Y
/// scale and the colour bar, with one number on its X scale and its cloud of points a line. A plot that is drawn at
/// all has two lines of its X scale at least, which name their numbers where they have room for them.
TEST_F(ScatterPicture, APlotThatIsDrawnHasTwoLinesOfItsXScale)
{
    // Across zero, as a lateral acceleration is.
    settings.x.min = -1300;
    settings.x.max = 1500;
    settings.colour = settings.y;
    plot = computeScatterPlot(settings, {});
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (int width = 100; width <= 500; width += 2) {
            layout = eScatterLayout::of(plot, {width, 880});
            // The margins and the colour numbers give way, so that a pane a sixth of a desktop's width has a plot.
            EXPECT_TRUE(width < 160 * dpi / 96 || !layout.frame.IsEmpty()) << dpi << " dpi, " << width << " wide";
            if (layout.frame.IsEmpty())
                continue;
            EXPECT_GE(layout.xTicks.values.size(), 2U)
                << dpi << " dpi, " << width << " wide: a plot " << layout.frame.width << " wide";
        }
    }
    useTextScale(96);
}

/// A low pane at 200 % text named one number of its Y scale ("0") and of its colour scale, beside a colour bar of
/// the width it has at 100 %. A plot that is drawn at all names two distinct numbers of each scale, clear of each
/// other and of the bar, which grows with the text.
TEST_F(ScatterPicture, APlotThatIsDrawnNamesTwoNumbersOfItsYAndColourScales)
{
    settings.y.min = -1300;
    settings.y.max = 1500;
    settings.colour = settings.y;
    plot = computeScatterPlot(settings, {});
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (int height = 60; height <= 600; height += 4) {
            const wxSize size(460, height);
            layout = eScatterLayout::of(plot, size);
            if (layout.frame.IsEmpty())
                continue;
            const std::string where = std::to_string(dpi) + " dpi, " + std::to_string(height) + " high";
            EXPECT_EQ(layout.colourBar.width, 10 * dpi / 96) << where;
            eRecordingDC dc(size);
            drawPlotImage(dc, layout, plot, settings);
            std::vector<eDrawnText> yNumbers;
            std::vector<eDrawnText> colourNumbers;
            for (const eDrawnText& text : dc.drawnTexts()) {
                if (!text.text.IsNumber() || text.rect.GetBottom() > layout.frame.GetBottom() + text.rect.height)
                    continue;
                if (text.rect.GetRight() < layout.frame.x)
                    yNumbers.push_back(text);
                else if (text.rect.x > layout.frame.GetRight())
                    colourNumbers.push_back(text);
            }
            for (const std::vector<eDrawnText>* numbers : {&yNumbers, &colourNumbers}) {
                std::vector<wxString> distinct;
                for (const eDrawnText& number : *numbers) {
                    if (std::ranges::find(distinct, number.text) == distinct.end())
                        distinct.push_back(number.text);
                    EXPECT_LT(number.rect.GetRight(), layout.colourBar.x) << where << ": " << number.text;
                    for (const eDrawnText& other : *numbers)
                        EXPECT_TRUE(&other == &number || !other.rect.Intersects(number.rect))
                            << where << ": " << number.text << " on " << other.text;
                }
                EXPECT_GE(distinct.size(), 2U) << where << (numbers == &yNumbers ? ", the Y scale" : ", the colours");
            }
        }
    }
    useTextScale(96);
}

namespace {

/// Twenty seconds of a log whose speed, rpm, gear and accelerations swing as a lap's do.
void addTwentySecondsOfDriving()
{
    declareChannels({{.name = "ecu.speed", .unit = "km/h"},
                     {.name = "ecu.rpm", .unit = "rpm"},
                     {.name = "ecu.gear"},
                     {.name = "ecu.lateralAcceleration", .unit = "G", .divider = 100, .offset = -300},
                     {.name = "ecu.longitudinalAcceleration", .unit = "G", .divider = 100, .offset = -300}});
    addTestLog(20 * kTicksPerSecond);
    fillChannelWith("ecu.speed", 25, [](double s) { return 125 + 100 * std::sin(s); });
    fillChannelWith("ecu.rpm", 25, [](double s) { return 6000 + 2000 * std::sin(s / 3); });
    fillChannelWith("ecu.gear", 25, [](double s) { return 3 + 2 * std::sin(s / 5); });
    fillChannelWith("ecu.lateralAcceleration", 25, [](double s) { return 1.5 * std::sin(s); });
    fillChannelWith("ecu.longitudinalAcceleration", 25, [](double s) { return std::cos(s); });
}

/// An axis of a channel over a fixed range.
eScatterAxis axis(const char* name, double min, double max)
{
    return eScatterAxis{eChannelRef::fromName(name), false, min, max};
}

}  // namespace

/// A pane a column of a laptop's screen wide at 150 % text drew the lateral against the longitudinal acceleration, but
/// of the speed against the rpm, coloured by the gear, only the titles: its wider numbers ("8000") took the room that
/// the colour bar's numbers had given up. A pane that holds a small plot with narrow numbers holds one with wide ones.
TEST(ScatterPictureSmall, ANarrowPaneDrawsAPlotWhateverItsNumbers)
{
    addTwentySecondsOfDriving();
    const eScatterSettings plots[] = {
        {.x = axis("ecu.lateralAcceleration", -1.5, 1.5),
         .y = axis("ecu.longitudinalAcceleration", -1.5, 1.5),
         .colour = axis("ecu.speed", 0, 250)},
        {.x = axis("ecu.speed", 0, 250), .y = axis("ecu.rpm", 0, 8500), .colour = axis("ecu.gear", 0, 6)},
        {.x = axis("ecu.speed", 0, 250), .y = axis("ecu.rpm", 0, 8500)},
    };
    const struct eNormalText {
        ~eNormalText() { useTextScale(96); }
    } normalAfterwards;
    for (const auto& [dpi, size] : {std::pair(96, wxSize(120, 200)), {144, {165, 300}}, {192, {220, 400}}}) {
        useTextScale(dpi);
        for (const eScatterSettings& settings : plots) {
            const eScatterPlot plot = computeScatterPlot(settings, {});
            const eScatterLayout layout = eScatterLayout::of(plot, size);
            const std::string where = std::to_string(dpi) + " dpi, " + settings.y.channel.name.utf8_string() +
                                      " against " + settings.x.channel.name.utf8_string();
            EXPECT_FALSE(layout.frame.IsEmpty()) << where;
            EXPECT_GE(layout.xTicks.values.size(), 2U) << where;
            EXPECT_GE(layout.yTicks.values.size(), 2U) << where;
            // What the colour numbers gave up lies beside the bar; the markers on the plot's edge keep clear of it.
            if (plot.colour.hasData)
                EXPECT_LT(layout.frame.GetRight() + eScatterSettings::kMaxPointSize, layout.colourBar.x) << where;
        }
    }
}

/// A narrow pane of the lateral against the longitudinal acceleration wrote "-1.0  0.5 1.5" under its plot, and at
/// 200 % text one of the rpm against the speed "0  50   150  250": a number that ran into the one before it was left
/// out, the next one kept, so the numbers shown stood at uneven steps and read as a scale that is not linear. The
/// numbers that a scale shows lie at one step from each other, on the Y scale and the colour bar too.
TEST(ScatterPictureSmall, EveryScaleShowsItsNumbersAtEvenSteps)
{
    addTwentySecondsOfDriving();
    const eScatterSettings plots[] = {
        {.x = axis("ecu.lateralAcceleration", -1.3, 1.7),
         .y = axis("ecu.longitudinalAcceleration", -1.2, 1.2),
         .colour = axis("ecu.speed", 0, 250)},
        {.x = axis("ecu.speed", 0, 250),
         .y = axis("ecu.rpm", 0, 8500),
         .colour = axis("ecu.lateralAcceleration", -1.3, 1.7)},
    };
    const struct eNormalText {
        ~eNormalText() { useTextScale(96); }
    } normalAfterwards;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const eScatterSettings& settings : plots) {
            const eScatterPlot plot = computeScatterPlot(settings, {});
            for (int width = 120; width <= 700; width += 7) {
                const wxSize size(width, 400);
                const eScatterLayout layout = eScatterLayout::of(plot, size);
                if (layout.frame.IsEmpty())
                    continue;
                eRecordingDC dc(size);
                drawPlotImage(dc, layout, plot, settings);
                const eScaleNumbers numbers(dc.drawnTexts(), layout.frame);
                const std::string where = std::to_string(dpi) + " dpi, " + std::to_string(width) + " wide, " +
                                          settings.x.channel.name.utf8_string();
                // A plot too narrow for its numbers keeps the lines of its scales.
                EXPECT_EQ(numbers.x.size() >= 2, layout.xNumbers) << where << ": " << numbers.x.size();
                EXPECT_EQ(numbers.y.size() >= 2, layout.yNumbers) << where << ": " << numbers.y.size();
                EXPECT_EQ(numbers.unevenSteps(), "") << where;
            }
        }
    }
}

/// The demo's Video desktop on a laptop's screen gives its scatter plot of the lateral against the longitudinal
/// acceleration, coloured by the speed, a canvas of about 228 x 160 pixels at 200 % text: it drew the three titles,
/// each shortened, and no plot, no scale and no point. At 150 % text, on a canvas of about 230 x 190, its colour bar
/// had no numbers, and its readout, cut to the one row "x: 0.00", covered the middle of the plot; a pane of 135 pixels,
/// a tenth of that screen, drew no plot at 150 % either. A pane of those sizes holds a plot, the colour bar names two
/// numbers at least where they have room, and the readout shows x and y or keeps clear of the plot's middle.
TEST(ScatterPictureSmall, AQuarterPaneAtLargeTextHoldsAPlot)
{
    declareChannels({{.name = "ecu.speed", .unit = "km/h"},
                     {.name = "ecu.lateralAcceleration", .unit = "G", .divider = 100, .offset = -300},
                     {.name = "ecu.longitudinalAcceleration", .unit = "G", .divider = 100, .offset = -300}});
    addTestLog(20 * kTicksPerSecond);
    fillChannelWith("ecu.speed", 25, [](double s) { return 125 + 100 * std::sin(s); });
    fillChannelWith("ecu.lateralAcceleration", 25, [](double s) { return 1.5 * std::sin(s); });
    fillChannelWith("ecu.longitudinalAcceleration", 25, [](double s) { return std::cos(s); });
    const eScatterSettings settings{.x = {eChannelRef::fromName("ecu.lateralAcceleration"), true, -1.5, 1.5},
                                    .y = {eChannelRef::fromName("ecu.longitudinalAcceleration"), true, -1.5, 1.5},
                                    .colour = {eChannelRef::fromName("ecu.speed"), true, 0, 250}};
    const struct eNormalText {
        ~eNormalText() { useTextScale(96); }
    } normalAfterwards;
    const eScatterPlot plot = computeScatterPlot(settings, {});
    const eScatterCursor cursor{.base = {plot.points.at(7).x, plot.points.at(7).y, 100}};
    const struct {
        int dpi;
        wxSize size;
        bool colourNumbers;
    } panes[] = {{192, {228, 160}, false}, {192, {228, 180}, false}, {192, {260, 160}, false},
                 {144, {230, 190}, true},  {144, {135, 540}, false}, {144, {260, 160}, true}};
    for (const auto& [dpi, size, colourNumbers] : panes) {
        useTextScale(dpi);
        const std::string where =
            std::to_string(dpi) + " dpi, " + std::to_string(size.x) + " x " + std::to_string(size.y);
        const eScatterLayout layout = eScatterLayout::of(plot, size);
        ASSERT_FALSE(layout.frame.IsEmpty()) << where;
        EXPECT_GE(layout.xTicks.values.size(), 2U) << where;
        eRecordingDC dc(size);
        drawPlotImage(dc, layout, plot, settings);
        if (colourNumbers)
            EXPECT_GE(eScaleNumbers(dc.drawnTexts(), layout.frame).colour.size(), 2U) << where;
        const std::size_t before = dc.drawnTexts().size();
        const wxRect readout = drawScatterLegend(dc, layout, plot, settings, cursor);
        const auto rows =
            std::count_if(dc.drawnTexts().begin() + static_cast<std::ptrdiff_t>(before), dc.drawnTexts().end(),
                          [](const eDrawnText& text) { return text.text == "x: " || text.text == "y: "; });
        const wxPoint middle = layout.frame.GetTopLeft() + layout.frame.GetSize() / 2;
        EXPECT_TRUE(rows == 2 || !readout.Contains(middle)) << where << ": a readout of " << rows << " rows";
    }
}
