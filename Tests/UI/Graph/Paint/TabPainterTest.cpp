#include "PaintFixture.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Contrast.h"
#include "Engine/Base/Options.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/Noise.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/Paint/ChannelTrace.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/Ruler.h"
#include "UI/Graph/Paint/ValueScale.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <map>

namespace {

constexpr eRgb kBackground{25, 25, 25};
constexpr eRgb kWhite{255, 255, 255};

eRgb colourOf(const wxString& name)
{
    return theGraphPalette.colour(theLogMap.channel(testChannelId(name)).colourIndex);
}

/// Below the legend of a graph with few channels.
wxRect lowerPlot(int left, int width)
{
    return {kPlotLeft + left, 80, width, 300};
}

void fixAxis(eGraphAxis& axis, double minimum, double maximum)
{
    axis.autoscale = false;
    axis.min = minimum;
    axis.max = maximum;
}

TEST(TabPainter, ShowsOneSampleAmongMillionsAtEveryZoom)
{
    constexpr int kSpike = 1234567;
    declareChannels({{.name = "ecu.knock"}});
    addTestLog(1800000);
    std::vector<double> values(1800000);
    values[kSpike] = 1000;
    fillChannel("ecu.knock", 500, values);
    eGraphTab tab = tabOf({{"ecu.knock"}});
    fixAxis(tab.graphs[0].axes[0], 0, 2000);

    eTabPainter painter;
    for (const eMarkerStyle style : {eMarkerStyle::Line, eMarkerStyle::Markers}) {
        for (const double zoom : {1.0 / 512, 1 / 77.7, 0.4, 16.0}) {
            eGraphView view = viewOf(1000, zoom, eGraphView::kScrollRange * kSpike / 1800000);
            view.display.markerStyle = style;
            const wxRect spike =
                ePicture(painter, tab, view).extentOf(colourOf("ecu.knock"), {kPlotLeft, 80, 1000, 112});
            EXPECT_NEAR(spike.x + spike.width / 2, kPlotLeft + view.tickToPixel(kSpike), 1.5) << zoom;
            EXPECT_NEAR(spike.y, 188, 1) << zoom;
            EXPECT_LT(theDrawnLineCount, 4200);
        }
    }
}

TEST(TabPainter, ShowsOneSampleAmongMillionsAtEveryZoomWithEveryOption)
{
    constexpr int kTicks = 1800000;
    constexpr int kSpike = 1234567;
    constexpr int kLapStart = 900000;
    constexpr int kFilter = 25;
    declareChannels({{.name = "ecu.knock"},
                     {.name = "ecu.flags", .type = "u16", .items = {"detonation"}, .isBitfield = true},
                     {.name = "gps.speed", .unit = "km/h", .divider = 10}});
    addTestLog(kTicks);
    std::vector<double> values(kTicks);
    values[kSpike] = 1;
    fillChannel("ecu.flags", 500, values);
    values[kSpike] = 1000 * kFilter;
    fillChannel("ecu.knock", 500, values);
    fillConstantChannel("gps.speed", 25, 36);  // 20 mm a tick
    addTestLaps({0, kLapStart, kTicks});
    eGraphTab knock = tabOf({{"ecu.knock"}});
    fixAxis(knock.graphs[0].axes[0], 0, 2000);
    const eGraphTab flags = tabOf({{"ecu.flags"}});
    const wxRect kAboveRest(kPlotLeft, 60, 1000, 250);
    theLogMap.channel(testChannelId("ecu.knock")).filterSamples = kFilter;

    // The moving average turns the spike into a step as wide as the filter, which begins at the spike. The areas lie
    // below the legend, the lap strip and the lane's name, and above the trace's rest at 0.
    const struct {
        const char* what;
        const eGraphTab& tab;
        eXAxisMode axis;
        bool compared;
        double position;  ///< of the spike
        eRgb colour;
        wxRect area;
    } cases[] = {
        {"moving average", knock, eXAxisMode::Time, false, kSpike, colourOf("ecu.knock"), kAboveRest},
        {"bit lane", flags, eXAxisMode::Time, false, kSpike, colourOf("ecu.flags"), kAboveRest},
        {"compared lap by time", knock, eXAxisMode::Time, true, kSpike - kLapStart, kWhite, kAboveRest},
        {"compared lap by distance", knock, eXAxisMode::Distance, true, (kSpike - kLapStart) / 5.0, kWhite, kAboveRest},
    };
    eTabPainter painter;
    for (const auto& [what, tab, axis, compared, position, colour, area] : cases) {
        if (compared)
            theLogStore.compareLaps(0, 1, axis, false, eSpeedSource::Gps);
        else
            theLogStore.endLapComparison();
        const double length = theLogStore.visibleLength();
        for (const double zoom : {compared ? 1.0 / 64 : 1.0 / 512, 1 / 37.7, 0.4, 16.0}) {
            const eGraphView view = viewOf(1000, zoom, eGraphView::kScrollRange * position / length);
            const wxRect spike = ePicture(painter, tab, view).extentOf(colour, area);
            SCOPED_TRACE(testing::Message() << what << " at zoom " << zoom);
            ASSERT_FALSE(spike.IsEmpty());
            // A pen of two pixels and a lone bit reach a pixel to the left; a line comes in from the sample before.
            const double x = std::floor(kPlotLeft + view.tickToPixel(position));
            EXPECT_GE(spike.x, x - 2 - zoom);
            EXPECT_LE(spike.x, x + 1);
        }
    }
}

TEST(TabPainter, ATraceLiesOnTheGridLineOfItsValueAtAnyScale)
{
    constexpr eRgb kGrid{80, 80, 80};
    declareChannels({{.name = "ecu.tps"}});
    addTestLog(5000);
    fillConstantChannel("ecu.tps", 50, 0);
    eGraphTab tab = tabOf({{"ecu.tps"}});
    fixAxis(tab.graphs[0].axes[0], 0, 100);

    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        eGraphView view = viewOf(1000, 1);
        view.display.lineWidth = 1;
        const wxRect betweenUprightLines(120, 100, 10, view.plotRect().height - 100);
        const wxRect trace = ePicture(tab, view).extentOf(colourOf("ecu.tps"), betweenUprightLines);
        tab.toggleHidden();
        EXPECT_EQ(ePicture(tab, view).extentOf(kGrid, betweenUprightLines).GetBottom(), trace.y) << dpi;
        tab.toggleHidden();
    }
}

TEST(TabPainter, DrawsEachLapToItsEndAndReadsItsOwnSamplesOnTheDistanceAxis)
{
    declareChannels({{.name = "ecu.speed", .unit = "km/h", .divider = 10}, {.name = "ecu.metres", .divider = 10}});
    addTestLog(110000);
    fillConstantChannel("ecu.speed", 25, 36);
    fillChannelWith("ecu.metres", 500, [](double seconds) { return 10 * seconds; });
    addTestLaps({0, 50000, 105000});
    theLogStore.distanceTable.build(theLogStore, channelSlot(testChannelId("ecu.speed")));
    theLogStore.lapComparisonActive = true;
    eGraphTab tab = tabOf({{"ecu.metres"}});
    fixAxis(tab.graphs[0].axes[0], 0, 4000);

    for (const auto& [type, comparedEnd, comparedText] :
         {std::tuple{eProjectType::Circuit, 1000, "1550.0"}, {eProjectType::Drag, 1100, "1500.0"}}) {
        theDesktopType = type;
        eGraphView view = viewOf(1200, 0.1);
        view.placeCursor(5000);
        const ePicture picture(tab, view);
        EXPECT_NEAR(picture.extentOf(colourOf("ecu.metres"), lowerPlot(0, 1200)).GetRight(), kPlotLeft + 1000, 1);
        EXPECT_NEAR(picture.extentOf(kWhite, lowerPlot(0, 1200)).GetRight(), kPlotLeft + comparedEnd, 1);

        const auto readouts = readoutsAtCursor(eGraphContent(tab.graphs[0], 100).traces[0], view);
        EXPECT_EQ(readouts.at(0).text, "500.0");
        EXPECT_EQ(readouts.at(1).text, comparedText);
    }

    theLogStore.xAxisMode = eXAxisMode::Time;
    theLogStore.setCurrentLapOffset(500);
    eGraphView view = viewOf(1200, 0.02);
    view.placeCursor(52000);
    const auto readouts = readoutsAtCursor(eGraphContent(tab.graphs[0], 100).traces[0], view);
    EXPECT_EQ(readouts.at(0).text, "1000.0");
    EXPECT_EQ(readouts.at(1).text, "2050.0");
}

/// A change of what a graph log shows, and whether the picture's traces must be drawn again for it.
struct eShownChange {
    const char* what;
    bool redrawsTraces;
    std::function<void()> apply;
    bool showsItsOwnPaintTime = false;  ///< so that no other paint gives the same picture
};

/// After each change, the painter knows that it must paint again, and its picture, drawn partly from what it kept, is
/// the one that a painter that keeps nothing draws.
void expectCachedPicturesFollow(const eGraphTab& tab, const eGraphView& view, const std::vector<eShownChange>& changes)
{
    eTabPainter painter;
    ePicture before(painter, tab, view);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        EXPECT_FALSE(painter.needsRepaint(tab, view));
        const int layers = painter.traceLayerCount();
        change.apply();
        EXPECT_TRUE(painter.needsRepaint(tab, view));

        const ePicture after(painter, tab, view);
        EXPECT_EQ(painter.traceLayerCount() > layers, change.redrawsTraces);
        EXPECT_FALSE(after == before);
        if (!change.showsItsOwnPaintTime)
            EXPECT_TRUE(after == ePicture(tab, view));
        before = after;
    }
}

/// The texts of the legends of every graph of the tab, laid out in the view, that stand right of the value scales.
std::vector<eDrawnText> legendTexts(eGraphTab& shown, const eGraphView& view)
{
    layoutGraphs(shown, view);
    eRecordingDC dc(view.size);
    for (int graph = 0; graph < shown.graphCount(); ++graph) {
        drawLegendLabels(dc, shown, view, graph);
        dc.SetFont(graphLegendFont());
        drawLegendValues(dc, shown, view, graph);
    }
    std::vector<eDrawnText> texts;
    for (const eDrawnText& text : dc.drawnTexts()) {
        if (!text.text.empty() && text.rect.GetLeft() >= scaledAxisAreaWidth())
            texts.push_back(text);
    }
    return texts;
}

/// Two logs, with laps in the first, and a tab with every kind of graph.
class TwoLogs : public testing::Test {
protected:
    void SetUp() override
    {
        std::vector<eTestChannel> channels{
            {.name = "ecu.wide", .type = "s32"},
            {.name = "ecu.flags", .type = "u16", .items = {"a", "b", "c"}, .isBitfield = true},
            {.name = "tyre.temp", .type = "u8x16"},
            {.name = "ecu.gear", .type = "u8"}};
        std::vector<wxString> crowd;
        for (int i = 0; i < 40; ++i) {
            channels.push_back({.name = "aux.n" + std::to_string(i), .unit = i % 2 == 0 ? "km/h" : "rpm"});
            crowd.emplace_back(channels.back().name);
        }
        declareChannels(channels);
        theLogMap.channel(testChannelId("ecu.wide")).filterSamples = 1000;

        for (const int file : {0, 1}) {
            addTestLog(20480, file == 0 ? "a.vdxlog" : "b.vdxlog");
            fillChannelWith("ecu.wide", 500, [](double t) { return 2e9 + 1e8 * smoothNoise(1, t); });
            fillChannelWith("ecu.flags", 25, [](double t) { return static_cast<int>(t) % 8; });
            fillArrayChannel("tyre.temp", 25, std::vector<eArraySample>(1024, {10, 50, 90, 130, 170, 210}));
            fillChannelWith("ecu.gear", 25, [](double t) { return 1 + static_cast<int>(t) % 5; });
            for (const wxString& name : crowd)
                fillChannelWith(name, 10, [&](double t) { return 100 * smoothNoise(name.Last().GetValue(), t); });
            if (file == 0)
                addTestLaps({2000, 9000, 17000});
        }
        tab = tabOf({{"ecu.wide"}, {"ecu.flags"}, {"tyre.temp"}, {"tyre.temp", "gone", "ecu.flags"}, crowd, {}});
    }

    eGraphTab tab;
};

TEST_F(TwoLogs, NothingCrossesTheGapBetweenThem)
{
    eGraphView view = eGraphView::of({1600, 900}, 1.0 / 220, 0);
    view.display.drawGrid = false;
    view.placeCursor(200000);
    const ePicture picture(tab, view);
    picture.save("two-logs");

    const auto xOf = [&](int tick) { return kPlotLeft + static_cast<int>(view.tickToPixel(tick)); };
    const int left = xOf(theLogStore.loadedFiles[0].span.endTick) + 3;
    const int right = xOf(theLogStore.loadedFiles[1].span.startTick) - 3;
    ASSERT_LT(left, right);
    const auto paintedRows = [&](int x) {
        int rows = 0;
        for (int y = 18; y < 880; ++y)
            rows += picture.at(x, y) != kBackground ? 1 : 0;
        return rows;
    };
    constexpr int kSeparatorRows = 5 * 2;
    EXPECT_EQ(paintedRows((left + right) / 2), kSeparatorRows);
    EXPECT_GT(paintedRows(left - 10), 250);
    EXPECT_GT(paintedRows(right + 10), 250);
}

TEST_F(TwoLogs, PaintsAtAnySizeZoomAndPlaceWithoutFaultAndLeavesTheCornerBareOnlyWithoutAPlot)
{
    theOptions.setOptionValue(eOPTION_LOG_SHOW_DIAGNOSTIC_INFORMATION, 1);
    theLogStore.addBookmark({.start = 0, .end = 40000, .title = "All"});
    theLogStore.distanceTable.build(theLogStore, channelSlot(testChannelId("aux.n0")));  // it also runs backwards
    fixAxis(tab.graphs[0].axes[0], 5, 5);
    fixAxis(tab.graphs[4].axes[1], -1e308, 1e308);
    tab.graphs[1].selectedAxis = 7;

    eTabPainter painter;
    for (const int mode : {0, 1, 2}) {
        theLogStore.lapComparisonActive = mode > 0;
        theLogStore.xAxisMode = mode == 1 ? eXAxisMode::Time : eXAxisMode::Distance;
        theLogStore.setCurrentLapOffset(-9500);
        for (const wxSize size : {wxSize(800, 500), wxSize(300, 45), wxSize(50, 300), wxSize(20, 10)}) {
            for (const auto& [zoom, scroll] : {std::pair{1.0 / 512, 0.0}, {0.3, 4700.0}, {16.0, 10000.0}}) {
                eGraphView view = eGraphView::of(size, zoom, scroll);
                view.display.markerStyle = eMarkerStyle::LineAndMarkers;
                view.placeCursor(view.length);
                view.selection = {static_cast<double>(view.length), 0};
                const ePicture picture(painter, tab, view);
                EXPECT_EQ(picture.at(2, size.y - 1) == kBackground, !view.hasPlot());
            }
        }
    }
}

TEST_F(TwoLogs, CachedPictureEqualsAFreshOneAfterEveryChange)
{
    eGraphView view = eGraphView::of({1300, 600}, 1.0 / 32, 0);
    const auto changeSamples = [] {
        eLogChannelData& data = theLogStore.ensureChannelData(channelSlot(testChannelId("ecu.wide")));
        data.clear();
        data.bufferFor(0, 0).appendEach<std::int32_t>(20480, [](int index) { return index % 5000; });
        theBroadcast.send(eChange::Store);
    };
    const auto showDiagnostics = [](int shown) {
        return [shown] { theOptions.setOptionValue(eOPTION_LOG_SHOW_DIAGNOSTIC_INFORMATION, shown); };
    };
    expectCachedPicturesFollow(
        tab, view,
        {
            {"cursor", false, [&] { view.placeCursor(900); }},
            {"cursor in another lap", false, [&] { view.placeCursor(5000); }},
            {"cursor clear of the legend", false, [&] { view.placeCursor(30000); }},
            {"focus", false, [&] { view.focused = true; }},
            {"selected channel", false,
             [&] {
                 tab.current = {4, 3};
             }},
            {"legend width", false, [] { theOptions.channelBoxWidth = 400; }},
            {"selection", true,
             [&] {
                 view.selection = {3000, 30000};
             }},
            {"scroll", true, [&] { view.scrollPosition = 50; }},
            {"line width", true, [&] { view.display.lineWidth = 4; }},
            {"hidden channel", true, [&] { tab.graphs[1].setHidden(0, true); }},
            {"filter", true, [] { theLogMap.channel(testChannelId("ecu.wide")).filterSamples = 0; }},
            {"bookmark", true, [] { theLogStore.addBookmark({.start = 2200, .end = 2600}); }},
            {"bookmark moved in place", true, [] { theLogStore.editBookmarks().back().end = 3400; }},
            {"bookmark's severity in place", true,
             [] { theLogStore.editBookmarks().back().severity = eSeverity::Warning; }},
            {"lap end", true, [] { theLogStore.setLapEnd(1, 18000); }},
            {"lap start", true, [] { theLogStore.setLapStart(1, 8000); }},
            {"exclusion", true, [] { theExcludedRanges.excludeLap(0); }},
            {"lap deleted", true, [] { theLogStore.deleteLap(1); }},
            {"laps replaced", true,
             [] {
                 theLogStore.laps = {{.startTick = 1000, .endTick = 6000}, {6000, 15000}};
             }},
            {"scheme", true, [] { theDarkModeOn = false; }},
            {"text scale", true, [] { useTextScale(144); }},
            {"diagnostics shown", false, showDiagnostics(1), true},
            {"diagnostics hidden", false, showDiagnostics(0)},
            {"samples", true, changeSamples},
        });
}

TEST_F(TwoLogs, AGlidingViewMovesByWholePixelsAndItsCachedPictureEqualsAFreshOne)
{
    constexpr int kBeats = 30;
    theLogStore.addBookmark({.start = 9000, .end = 9400, .title = "Brake"});
    // Zooms of one pixel a tick, of whole pixels for several ticks, and of several pixels a tick.
    for (const double zoom : {0.25, 0.3, 2.0, 16.0}) {
        SCOPED_TRACE(zoom);
        eGraphNavigator navigator;
        navigator.setSize({1300, 600});
        navigator.setZoom(zoom);
        navigator.showPosition(8000);
        eTabPainter painter;
        int shown = navigator.view().firstVisibleTick();
        int moves = 0;
        for (int beat = 0; beat < kBeats; ++beat) {
            ASSERT_TRUE(navigator.play(47));
            const eGraphView view = navigator.view();
            if (const int glide = view.firstVisibleTick() - std::exchange(shown, view.firstVisibleTick())) {
                ++moves;
                const double pixels = glide * zoom;
                EXPECT_GE(pixels, 1);
                EXPECT_EQ(pixels, std::round(pixels));
            }
            EXPECT_TRUE(ePicture(painter, tab, view) == ePicture(tab, view)) << beat;
        }
        EXPECT_GT(moves, 0);
        EXPECT_LE(painter.traceLayerCount(), moves + 1);
    }
}

TEST_F(TwoLogs, AtTwiceThePixelDensityTheLabelsOfAKeptPictureChangeAsInAFreshOne)
{
    // The labels lie over the kept traces, which are put back under them before they are drawn again.
    const auto paintAtTwice = [this](eTabPainter& painter, const eGraphView& view) {
        wxBitmap bitmap;
        bitmap.CreateWithDIPSize(view.size, 2, 24);
        {
            wxMemoryDC dc(bitmap);
            painter.paint(dc, tab, view);
        }
        return bitmap.ConvertToImage();
    };
    eGraphView view = eGraphView::of({900, 500}, 1.0 / 16, 0);
    eTabPainter painter;
    const wxImage first = paintAtTwice(painter, view);
    ASSERT_EQ(first.GetWidth(), 1800);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"cursor in another lap", [&] { view.placeCursor(5000); }},
        {"cursor clear of the legend", [&] { view.placeCursor(30000); }},
        {"selected channel",
         [&] {
             tab.current = {4, 3};
         }},
        {"legend width", [] { theOptions.channelBoxWidth = 400; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const int layers = painter.traceLayerCount();
        change();
        const wxImage kept = paintAtTwice(painter, view);
        EXPECT_EQ(painter.traceLayerCount(), layers);
        eTabPainter fresh;
        const wxImage drawn = paintAtTwice(fresh, view);
        EXPECT_EQ(std::memcmp(kept.GetData(), drawn.GetData(), std::size_t{3} * kept.GetWidth() * kept.GetHeight()), 0);
    }
}

TEST_F(TwoLogs, AMissingChannelOnTheSelectedAxisLeavesTheOthersDrawn)
{
    const eGraphTab mixed = tabOf({{"gone", "aux.n0"}});
    ASSERT_EQ(mixed.graphs[0].axes.size(), 2U);
    EXPECT_GT(ePicture(mixed, viewOf(600, 0.1)).extentOf(colourOf("aux.n0"), lowerPlot(0, 500)).width, 400);
}

TEST_F(TwoLogs, ASelectionMadeLeftwardsStaysVisibleWithOneEndScrolledOut)
{
    eGraphView view = viewOf(1000, 1, 5000);
    view.selection = {view.pixelToTick(300), 10};
    EXPECT_EQ(ePicture(tabOf({}), view).extentOf({38, 78, 120}, lowerPlot(0, 1000)).GetRight(), kPlotLeft + 299);
}

TEST_F(TwoLogs, TheFirmwareBoxStandsTopRightWhileLogsAreLoadedAndClearOfLegendAndScale)
{
    constexpr eRgb kBoxBorder{101, 101, 101};
    // The box's right edge is the only upright run of its border colour there; the graphs' separators cross it.
    const auto boxOf = [&](const eGraphView& view) {
        const ePicture picture(tab, view);
        const int x = view.size.x - 2;
        const auto isEdge = [&](int y) { return picture.at(x, y) == kBoxBorder && picture.at(x, y + 1) == kBoxBorder; };
        int top = 0;
        while (top < 200 && !(isEdge(top) && isEdge(top + 1)))
            ++top;
        if (top == 200)
            return wxRect();
        int bottom = top;
        while (isEdge(bottom))
            ++bottom;
        return picture.extentOf(kBoxBorder, {0, top, view.size.x, 1}).Union({x, top, 1, bottom - top + 1});
    };
    // The legends stand at the right, away from the cursor. Where the plot is too low for the box between them, it
    // is left out rather than cover one.
    for (const wxSize plot : {wxSize(700, 900), wxSize(1500, 900), wxSize(700, 400), wxSize(700, 260)}) {
        const std::string where = std::to_string(plot.x) + "x" + std::to_string(plot.y);
        const eGraphView view = eGraphView::of({kPlotLeft + plot.x, plot.y}, 1.0 / 32, 0);
        const wxRect box = boxOf(view);
        if (plot.y == 900) {
            EXPECT_GT(box.height, 30) << where;  // a line for each log
            EXPECT_GT(box.width, 100) << where;
        }
        layoutGraphs(tab, view);
        for (int graph = 0; graph < tab.graphCount(); ++graph) {
            for (const wxRect& panel : legendPanels(tab, view, graph))
                EXPECT_FALSE(box.Intersects(panel)) << where << " graph " << graph;
        }
    }

    // With a second axis first, the box stands left of that axis's numbers: they look the same without it.
    std::swap(tab.graphs[0], tab.graphs[4]);
    eGraphView view = eGraphView::of({kPlotLeft + 1500, 900}, 1.0 / 32, 0);
    view.placeCursor(view.pixelToTick(700));
    const ePicture withBox(tab, view);
    const auto files = theLogStore.loadedFiles;
    theLogStore.loadedFiles.clear();
    const ePicture withoutBox(tab, view);
    theLogStore.loadedFiles = files;

    wxBitmap bitmap(view.size);
    wxMemoryDC dc(bitmap);
    layoutGraphs(tab, view);
    const wxRect scale = rightScaleExtent(dc, tab, view, 0);
    ASSERT_GT(scale.height, 30);
    int changed = 0;
    for (int y = scale.y; y <= scale.GetBottom(); ++y) {
        for (int x = scale.x; x <= scale.GetRight(); ++x)
            changed += withBox.at(x, y) == withoutBox.at(x, y) ? 0 : 1;
    }
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(withBox == withoutBox);
    std::swap(tab.graphs[0], tab.graphs[4]);

    theLogStore.clear();
    EXPECT_TRUE(boxOf(viewOf(700, 1.0 / 32)).IsEmpty());
}

TEST_F(TwoLogs, TheReferenceColumnLeavesTheRightScaleReadable)
{
    // Two laps give two values a row, the longest texts of the column.
    theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Gps);
    eGraphTab wide = tabOf({{"aux.n1", "ecu.wide"}});
    eGraphView view = viewOf(1200, 0.1);
    view.placeCursor(7000);
    const ePicture without(wide, view);
    view.selection = {1000, 7000};
    const ePicture with(wide, view);
    with.save("reference-column");

    layoutGraphs(wide, view);
    wxBitmap bitmap(view.size);
    wxMemoryDC dc(bitmap);
    const std::vector<wxRect> panels = legendPanels(wide, view, 0);
    ASSERT_EQ(panels.size(), 2U);
    const wxRect covered = rightScaleExtent(dc, wide, view, 0).Intersect(panels[1]);
    ASSERT_FALSE(covered.IsEmpty());
    constexpr eRgb kText{220, 220, 220};
    int digits = 0;
    for (int y = covered.y; y <= covered.GetBottom(); ++y) {
        for (int x = covered.x; x <= covered.GetRight(); ++x) {
            if (without.at(x, y) == kText) {
                ++digits;
                EXPECT_EQ(with.at(x, y), kText) << x << " " << y;
            }
            EXPECT_NE(with.at(x, y), colourOf("ecu.wide")) << x << " " << y;
        }
    }
    EXPECT_GT(digits, 20);
}

TEST_F(TwoLogs, ALegendShowsTheWholeRowsThatFitItsGraph)
{
    constexpr int kCrowd = 4;
    for (const int height : {60, 400, 900, 4000}) {
        const eGraphView view = eGraphView::of({kPlotLeft + 1200, height}, 1.0 / 32, 0);
        layoutGraphs(tab, view);
        const wxRect area = graphRect(tab, view, kCrowd);
        const eLegendBox box = legendBox(tab, view, kCrowd);
        const auto rowsEnd = [&](int rows) { return box.firstRowTop + rows * box.rowHeight; };
        EXPECT_GE(box.rowCount, 1) << height;
        if (box.rowCount > 1)
            EXPECT_LE(rowsEnd(box.rowCount), area.GetBottom() + 1) << height;
        // A graph too low for its traces below two rows keeps one: a second would reach below their highest value.
        const int highestValue = area.y + contentOf(tab, view, kCrowd).plotTop + valueMargin();
        EXPECT_TRUE(box.rowCount == kMaxLegendRows || rowsEnd(box.rowCount + 1) > area.GetBottom() + 1 ||
                    (box.rowCount == 1 && rowsEnd(2) > highestValue))
            << height;
        EXPECT_FALSE(box.contains({box.panel.x + 20, rowsEnd(box.rowCount) + kPlotLeft})) << height;
    }
}

/// However narrow the pane and large the text, with two laps' values or a selection's differences: a row's name,
/// shortened where need be, its values, its unit and its marks each have their own place.
TEST_F(TwoLogs, ALegendRowsNameAndValuesNeverOverlap)
{
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const bool compared : {false, true}) {
            if (compared)
                theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Gps);
            else
                theLogStore.endLapComparison();
            for (const int width : {150, 260, 400, 900}) {
                for (const bool selected : {false, true}) {
                    eGraphTab shown = tabOf({{"ecu.wide", "aux.n1"}, {"aux.n2"}});
                    eGraphView view = eGraphView::of({scaledAxisAreaWidth() + width, scaledX(300)}, 0.1, 0);
                    view.placeCursor(compared ? 3000 : 7000);
                    if (selected)
                        view.selection = {compared ? 1000.0 : 5000.0, compared ? 3000.0 : 7000.0};
                    const std::vector<eDrawnText> texts = legendTexts(shown, view);
                    const std::string context = std::to_string(dpi) + " dpi, plot " + std::to_string(width) +
                                                (compared ? ", compared" : "") + (selected ? ", selected" : "");
                    // Two laps' values that a plot narrower than the legend's least width cannot hold whole are
                    // left out.
                    EXPECT_GE(texts.size(), compared && width >= scaledX(150) ? 6U : 3U) << context;
                    for (std::size_t i = 0; i < texts.size(); ++i) {
                        for (std::size_t j = i + 1; j < texts.size(); ++j) {
                            EXPECT_FALSE(texts[i].rect.Intersects(texts[j].rect))
                                << "\"" << texts[i].text << "\" and \"" << texts[j].text << "\", " << context;
                        }
                    }
                }
            }
        }
    }
}

/// A plot narrower than the legend's least width cuts none of its texts at the pane's edge: a value cut there would
/// read as another number ("10" of 1043).
TEST_F(TwoLogs, ALegendInANarrowPlotWritesNoTextCutByThePanesEdge)
{
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const int width : {20, 60, 100, 140}) {
            eGraphTab shown = tabOf({{"ecu.wide", "aux.n1"}, {"aux.n2"}});
            eGraphView view = eGraphView::of({scaledAxisAreaWidth() + scaledX(width), scaledX(300)}, 0.1, 0);
            view.placeCursor(7000);
            int values = 0;
            for (const eDrawnText& text : legendTexts(shown, view)) {
                EXPECT_LE(text.rect.GetRight(), view.size.x - 1)
                    << "\"" << text.text << "\", " << dpi << " dpi, plot " << width;
                double value = 0;
                values += text.text.ToCDouble(&value) ? 1 : 0;
            }
            // Where a line holds them, the values stay in sight, moved inwards.
            if (width >= 100)
                EXPECT_GE(values, 2) << dpi << " dpi, plot " << width;
        }
    }
}

/// A graph too low for its values on a line below its name, in a plot narrower than the legend's least width and
/// the room that the legend keeps beside a name in a wide one, still names its channel, shortened, beside its value,
/// which keeps within the pane, with a unit or without.
TEST_F(TwoLogs, ALowGraphInANarrowPlotNamesItsChannelBesideItsValue)
{
    for (const int dpi : {96, 144}) {
        useTextScale(dpi);
        for (const int width : {120, 180}) {
            eGraphTab shown = tabOf({{"aux.n1"}, {"ecu.gear"}, {"aux.n3"}, {"ecu.gear"}, {"aux.n5"}, {"ecu.gear"}});
            eGraphView view = eGraphView::of({scaledAxisAreaWidth() + scaledX(width), scaledX(300)}, 0.1, 0);
            view.placeCursor(7000);
            const std::vector<eDrawnText> texts = legendTexts(shown, view);
            const std::string context = std::to_string(dpi) + " dpi, plot " + std::to_string(width);
            for (int graph = 0; graph < shown.graphCount(); ++graph) {
                const wxRect area = graphRect(shown, view, graph);
                ASSERT_FALSE(legendBox(shown, view, graph).valuesBelow) << context;
                int names = 0;
                int values = 0;
                for (const eDrawnText& text : texts) {
                    if (!area.Contains(text.rect.GetTopLeft()))
                        continue;
                    double value = 0;
                    (text.text.ToCDouble(&value) ? values : names) += 1;
                }
                EXPECT_GE(names, 1) << "graph " << graph << ", " << context;
                EXPECT_EQ(values, 1) << "graph " << graph << ", " << context;
            }
        }
    }
    useTextScale(96);
}

/// A cursor scrolled out of the view leaves no line and no level marks at the plot's edge, where they would point at
/// traces that the legend's values are not of; the cursor at the log's end stays in sight at the closest zoom.
TEST_F(TwoLogs, TheCursorLineAndItsLevelMarksStandOnlyWhereTheCursorIs)
{
    constexpr eRgb kCursorLine{220, 220, 220};
    eGraphTab shown = tabOf({{"aux.n2"}});
    struct eCase {
        const char* what;
        double zoom;
        double scrollPosition;
        double cursorPixel;  ///< from the plot's left edge; NaN for the log's end
        bool shown;
    };
    const eCase cases[] = {
        {"in view", 0.1, 5000, 300, true},
        {"at the left edge", 0.1, 5000, 1, true},
        {"left of the view", 0.1, 5000, -400, false},
        {"right of the view", 0.1, 5000, 1400, false},
        {"at the log's end", 16, eGraphView::kScrollRange, std::nan(""), true},
    };
    for (const eCase& c : cases) {
        SCOPED_TRACE(c.what);
        eGraphView view = viewOf(1000, c.zoom, c.scrollPosition);
        view.placeCursor(std::isnan(c.cursorPixel) ? view.length : view.pixelToTick(c.cursorPixel));
        layoutGraphs(shown, view);
        const ePicture picture(shown, view);
        // Below the legend, right of the plot's border, which has the line's colour.
        const wxRect line = picture.extentOf(kCursorLine, {kPlotLeft + 1, 200, 999, view.plotRect().height - 200});
        const wxRect marks = picture.extentOf(kWhite, {kPlotLeft - 3, 0, 1003, view.plotRect().height});
        EXPECT_EQ(!line.IsEmpty(), c.shown);
        EXPECT_EQ(!marks.IsEmpty(), c.shown);
        if (c.shown && !std::isnan(c.cursorPixel))
            EXPECT_EQ(line.x, kPlotLeft + c.cursorPixel);
    }
}

/// A name too wide for its room keeps the channel's own name first, as far as it fits, and shortens what follows it
/// in brackets before that: at every width from none to its whole, at every text scale.
TEST(TabPainter, AShortenedLegendNameKeepsTheChannelsNameFirst)
{
    const wxString ellipsis(L"\u2026");
    for (const int dpi : {96, 192}) {
        useTextScale(dpi);
        wxBitmap pixel(1, 1);
        wxMemoryDC dc(pixel);
        dc.SetFont(graphLegendFont());
        for (const wxString name : {"@SPEED (ecu.speed)", "cl.timeSlip (client)", "@BRAKE (ecu.brakePress)",
                                    "engine.oilTemperature", "(x)", "a (b"}) {
            const std::size_t open = name.EndsWith(")") && !name.StartsWith("(") ? name.find(" (") : wxString::npos;
            const wxString channel = name.Left(open);
            std::size_t kept = 0;
            for (int room = 0; room <= textExtent(dc, name).x; ++room) {
                const wxString shown = shortenedLegendName(dc, name, room);
                const std::string where = toUtf8(name) + " in " + std::to_string(room) + " at " + std::to_string(dpi);
                EXPECT_LE(textExtent(dc, shown).x, room) << where << ": " << toUtf8(shown);
                // A wider room never shows less.
                const wxString letters = shown.Left(shown.find(ellipsis));
                EXPECT_GE(letters.length(), kept) << where;
                kept = letters.length();
                if (shown == name || shown.empty()) {
                    EXPECT_TRUE(shown == name || textExtent(dc, name.Left(1) + ellipsis).x > room) << where;
                    continue;
                }
                if (textExtent(dc, channel).x <= room)
                    EXPECT_TRUE(shown.StartsWith(channel)) << where << ": " << toUtf8(shown);
                EXPECT_TRUE(name.StartsWith(letters)) << where << ": " << toUtf8(shown);
                EXPECT_TRUE(shown == channel || shown.EndsWith(ellipsis) ||
                            (open != wxString::npos && shown.EndsWith(ellipsis + ")")))
                    << where << ": " << toUtf8(shown);
            }
            EXPECT_EQ(shortenedLegendName(dc, name, textExtent(dc, name).x), name);
        }
    }
}

TEST_F(TwoLogs, BitNamesReadOverTheirBarsAndLeaveThemInSight)
{
    constexpr int kFlags = 1;
    // All three bits are set in the eighth second of the log: under the names, at the plot's left.
    eGraphView view = eGraphView::of({kPlotLeft + 1200, 900}, 1, 0);
    view.scrollPosition = 3600.0 * eGraphView::kScrollRange / view.scrollableLength();
    const ePicture picture(tab, view);
    picture.save("bit-names");
    layoutGraphs(tab, view);
    const wxRect area = graphRect(tab, view, kFlags);
    const eGraphContent content(tab.graphs[kFlags], area.height, valueMargin());
    const wxRect plot(kPlotLeft, area.y + content.plotTop, view.plotWidth(), content.plotHeight);
    const eRgb bar = colourOf("ecu.flags");
    for (int lane = 0; lane < 3; ++lane) {
        const int top = laneY(plot, lane, 3, 0, 1);
        int barPixels = 0;
        int dimmedBar = 0;  // under a name
        for (int y = top; y < laneY(plot, lane, 3, 1, 1); ++y) {
            for (int x = kPlotLeft + 5; x < kPlotLeft + 30; ++x) {
                const eRgb pixel = picture.at(x, y);
                barPixels += pixel == bar ? 1 : 0;
                dimmedBar += pixel.red < 150 && pixel.red > pixel.blue + 40 ? 1 : 0;
            }
        }
        EXPECT_GT(barPixels, 100) << lane;
        EXPECT_GT(dimmedBar, 20) << lane;
    }
}

TEST_F(TwoLogs, LabelsOfLargeValuesStayWholeInTheAxisArea)
{
    const eGraphView view = viewOf(700, 1.0 / 32);
    layoutGraphs(tab, view);
    const wxRect wide = graphRect(tab, view, 0);
    const ePicture picture(tab, view);
    int labelPixels = 0;
    for (int y = wide.y; y < wide.GetBottom(); ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture.at(x, y), kBackground) << x << " " << y;
        for (int x = 1; x < kPlotLeft - 4; ++x)
            labelPixels += picture.at(x, y) == kBackground ? 0 : 1;
    }
    EXPECT_GT(labelPixels, 50);
}

TEST_F(TwoLogs, TheRulerWritesNoLabelAcrossThePlotsEdges)
{
    constexpr eRgb kRulerBand{0, 0, 0};
    for (const double zoom : {1.0 / 512, 1.0 / 37, 0.9}) {
        for (const double scroll : {0.0, 3333.0, 10000.0}) {
            const eGraphView view = viewOf(700, zoom, scroll);
            const ePicture picture(tab, view);
            const int belowMarks = view.plotRect().height + 7;
            for (const int edge : {kPlotLeft, view.size.x - 1}) {
                for (int y = belowMarks; y < view.size.y; ++y)
                    EXPECT_EQ(picture.at(edge, y), kRulerBand) << zoom << " " << scroll << " " << edge << " " << y;
            }
        }
    }
}

TEST_F(TwoLogs, ComparedDynoRunsGetASecondRulerBelowTheGraphs)
{
    theDesktopType = eProjectType::Dyno;
    theLogStore.lapComparisonActive = true;
    theLogStore.xAxisMode = eXAxisMode::Time;
    theLogStore.setCurrentLapOffset(-700);
    theLogStore.addBookmark({.start = 3000, .end = 3600, .title = "Dip", .text = "lean at 5500 rpm"});
    eGraphView view = viewOf(1200, 0.14);
    view.placeCursor(5000);
    const ePicture picture(tabOf({{"aux.n0"}}), view);
    picture.save("dyno");
    EXPECT_EQ(picture.extentOf({48, 48, 48}, {kPlotLeft + 5, 340, 1, 41}).height, 19);
    EXPECT_EQ(picture.at(kPlotLeft + view.cursorPixel, 359), (eRgb{220, 220, 220}));
    EXPECT_EQ(picture.at(kPlotLeft + view.cursorPixel, 379), (eRgb{48, 48, 48}));
}

/// The greatest contrast of any pixel of the area against the colour that covers most of it: that of what is
/// written on the band.
double writingContrast(const ePicture& picture, const wxRect& area)
{
    std::map<std::uint32_t, int> counts;
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x)
            ++counts[packRgb(picture.at(x, y))];
    }
    const eRgb band =
        unpackRgb(std::ranges::max_element(counts, {}, [](const auto& each) { return each.second; })->first);
    double most = 1;
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x)
            most = std::max(most, contrastRatio(picture.at(x, y), band));
    }
    return most;
}

/// The lap at the cursor is marked on the lap strip, and a dyno's compared run has a ruler of its own: the scheme's
/// text reads on both, in either scheme.
TEST_F(TwoLogs, TheMarkedLapAndTheComparedRulerReadInEitherScheme)
{
    const eProjectType type = theDesktopType;
    for (const bool dark : {true, false}) {
        theDarkModeOn = dark;
        const char* scheme = dark ? "dark" : "light";
        {
            eGraphView view = viewOf(1200, 1.0 / 40);
            view.placeCursor(5000);
            const ePicture picture(tabOf({{"aux.n0"}}), view);
            const auto xOf = [&](int tick) { return kPlotLeft + static_cast<int>(view.tickToPixel(tick)); };
            const wxRect lap(xOf(2000) + 3, 0, xOf(9000) - xOf(2000) - 6, stripHeight(view) - 2);
            EXPECT_GE(writingContrast(picture, lap), kLeastContrastOnLight) << scheme << ": the lap at the cursor";
        }
        theDesktopType = eProjectType::Dyno;
        theLogStore.lapComparisonActive = true;
        theLogStore.xAxisMode = eXAxisMode::Time;
        theLogStore.setCurrentLapOffset(-700);
        eGraphView view = viewOf(1200, 0.14);
        view.placeCursor(5000);
        const ePicture picture(tabOf({{"aux.n0"}}), view);
        const int top = view.plotRect().height - rulerHeight();
        const wxRect ruler(kPlotLeft + 2, top + 2, view.cursorPixel - 10, rulerHeight() - 4);
        EXPECT_GE(writingContrast(picture, ruler), kLeastContrastOnLight) << scheme << ": the compared ruler";
        theLogStore.lapComparisonActive = false;
        theDesktopType = type;
    }
    theDarkModeOn = true;
}

TEST(TabPainter, PaintsASimulatedCircuitRun)
{
    startEngine();
    theDesktopType = eProjectType::Circuit;
    ASSERT_TRUE(openLog(writeSimulatedLog(sandbox().path("circuit.vdxlog")).path));
    eGraphTab tab = tabOf({{"ecu.speed", "ecu.rpm"},
                           {"ecu.tps", "ecu.brakePress", "ecu.gear", "ecu.removed"},
                           {"chassis.damperFL", "chassis.damperFR"},
                           {"ecu.state"},
                           {"ecu.errorFlags"},
                           {"ttc.tireTempFL"}});
    tab.graphs[1].setHidden(2, true);
    const int lapStart = theLogStore.laps.at(1).startTick;
    theLogStore.addBookmark({lapStart + 9000, lapStart + 11000, "Lock-up", "front left, late", eSeverity::Warning});
    theExcludedRanges.excludeInLap(0);

    eGraphView view = eGraphView::of({1600, 900}, 1500.0 / theLogStore.visibleLength(), 0);
    view.placeCursor(lapStart + 20000);
    const ePicture byTime(tab, view);
    byTime.save("circuit-by-time");
    EXPECT_EQ(byTime.at(kPlotLeft + view.cursorPixel + 40, 1), (eRgb{90, 90, 90}));

    theDarkModeOn = false;
    theOptions.setOptionValue(eOPTION_LOG_SHOW_DIAGNOSTIC_INFORMATION, 1);
    view = eGraphView::of({1600, 900}, 0.5, 4000);
    view.display.markerStyle = eMarkerStyle::LineAndMarkers;
    view.placeCursor(view.pixelToTick(900));
    view.selection = {view.pixelToTick(700), view.cursor};
    ePicture(tab, view).save("circuit-close");
    theOptions = {};
    theDarkModeOn = true;

    theLogStore.compareLaps(1, 2, eXAxisMode::Distance, false, eSpeedSource::Gps);
    view = eGraphView::of({1600, 900}, 1500.0 / theLogStore.visibleLength(), 0);
    view.placeCursor(view.pixelToTick(800));
    view.focused = true;
    const ePicture byDistance(tab, view);
    byDistance.save("circuit-by-distance");
    ASSERT_FALSE(theReferenceTrack.isEmpty());
    EXPECT_EQ(byDistance.at(kPlotLeft + 2, 1), segmentTypeColour(theReferenceTrack.segments().front()));
    EXPECT_NEAR(byDistance.extentOf(segmentTypeColour(theReferenceTrack.segments().back()), {0, 1, 1600, 1}).GetRight(),
                kPlotLeft + 1500, 8);
}

TEST(TabPainter, CachedPictureOfComparedLapsEqualsAFreshOneAfterEveryChange)
{
    startEngine();
    theDesktopType = eProjectType::Circuit;
    ASSERT_TRUE(openLog(writeSimulatedLog(sandbox().path("circuit.vdxlog")).path));
    ASSERT_GT(theReferenceTrack.segmentCount(), 3);
    theLogStore.compareLaps(1, 2, eXAxisMode::Time, false, eSpeedSource::Gps);
    const eGraphTab tab = tabOf({{"ecu.speed", "ecu.rpm"}, {"ecu.tps"}});
    const eGraphView view = eGraphView::of({1600, 900}, 1500.0 / theLogStore.visibleLength(), 0);
    // The section strip shows the selected segment; a dyno's comparison gets a second ruler.
    expectCachedPicturesFollow(tab, view,
                               {
                                   {"segment selected", false, [] { theSelectedSegment = 1; }},
                                   {"another segment", false, [] { theSelectedSegment = 3; }},
                                   {"desktop type", true, [] { theDesktopType = eProjectType::Dyno; }},
                                   {"no segment", false, [] { theSelectedSegment = -1; }},
                               });
}

}  // namespace
