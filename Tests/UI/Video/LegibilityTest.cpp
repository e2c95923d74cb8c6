// The video pane's writing at the text scales and pane sizes of ordinary screens: the gauges of each overlay layout
// and the graph of the manual synchronisation, with nothing cut, nothing on top of anything else and nothing too
// small to read. TRACEMILL_SCREENSHOTS keeps a picture of each, in the dark and in the light scheme.

#include "Legibility.h"
#include "GaugeChannels.h"

#include "Engine/Graph/SampleSeries.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"
#include "Support/Gui/ColourVideos.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/TestAliases.h"
#include "Support/TestDrives.h"
#include "Support/TestGraphs.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/Paint/DiagnosticBoxes.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/Scale.h"
#include "UI/Video/OffsetControls.h"
#include "UI/Video/Overlay/OverlayVideoWindow.h"
#include "UI/Video/VideoGraphTimeline.h"
#include "UI/Video/VideoLibrary.h"
#include "UI/Video/VideoTimeline.h"
#include "UI/Video/VideoWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

#include <gmock/gmock.h>

#include <wx/scrolbar.h>

namespace {

constexpr int kMoment = 12 * kTicksPerSecond;
/// From this height on, at a text scale of 1, a picture shows every gauge whole; at larger text from as many times
/// this height.
constexpr int kRoomyHeight = 150;
/// Between the firmware box's edge and its text.
constexpr int kFirmwareBoxPadding = 6;

struct ePaneCase {
    wxSize pane;
    int dpi;
    bool comparing = false;
};

int roomyHeight()
{
    return kRoomyHeight * screenDpi().y / kDesignDpi;
}

std::string describe(const wxRect& r)
{
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height).utf8_string();
}

std::string nameOf(const ePaneCase& each)
{
    return wxString::Format("%dx%d_%d%s", each.pane.x, each.pane.y, each.dpi * 100 / 96,
                            each.comparing ? "_compared" : "")
        .utf8_string();
}

/// Each graph below the legends at its top, where its traces show.
std::vector<wxRect> plotsUnderLegends(const eGraphTab& tab, const eGraphView& view)
{
    std::vector<wxRect> plots;
    for (int index = 0; index < tab.graphCount(); ++index) {
        const wxRect graph = graphRect(tab, view, index);
        int top = graph.y;
        for (const wxRect& panel : legendPanels(tab, view, index)) {
            if (panel.y < graph.y + graph.height / 2)
                top = std::max(top, std::min(panel.GetBottom() + 1, graph.GetBottom() + 1));
        }
        plots.emplace_back(graph.x, top, graph.width, graph.GetBottom() + 1 - top);
    }
    return plots;
}

/// The texts that a graph log draws for its active tab, as it stands: scales, legends and the firmware box, which
/// stands at the top right, clear of every legend, and leaves a low graph's trace in sight. The tab has no right-hand
/// scales.
/// As the graph log paints them in that view.
std::vector<eDrawnText> textsOfGraph(eGraphLogWindow& graph, const eGraphView& view)
{
    eGraphTab& tab = *graph.activeTab();
    layoutGraphs(tab, view);
    eRecordingDC dc(view.size);
    eSeriesCache cache;
    for (int index = 0; index < tab.graphCount(); ++index) {
        drawTrace(dc, tab, view, index, cache);
        drawLegendLabels(dc, tab, view, index);
        drawLegendValues(dc, tab, view, index);
    }
    const int top = stripHeight(view);
    std::vector<wxRect> legends;
    for (int index = 0; index < tab.graphCount(); ++index)
        std::ranges::copy(legendPanels(tab, view, index), std::back_inserter(legends));
    drawFirmwareInfo(dc, {0, top, view.size.x, graphsRect(view).height - top}, legends, plotsUnderLegends(tab, view));
    return dc.drawnTexts();
}

class VideoPaneWriting : public testing::TestWithParam<ePaneCase> {
protected:
    VideoPaneWriting()
    {
        useTextScale(GetParam().dpi);
        if (GetParam().comparing)
            theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
    }
    ~VideoPaneWriting() override
    {
        theLogStore.endLapComparison();
        setColourScheme(true);
    }

    /// In the dark scheme and in the light.
    void saveBoth(const wxWindow& pane, const std::string& what)
    {
        for (const bool dark : {true, false}) {
            setColourScheme(dark);
            theDarkModeOn = dark;
            for (eContainerPane* pane : theChildrenManager.livePanes())
                pane->applyColourScheme();
            ePaneHost::beat();
            pumpEvents();
            saveScreenshot(pane, "video-" + nameOf(GetParam()) + "-" + what + (dark ? "" : "-light"));
        }
    }

    [[nodiscard]] bool isQuarter() const { return GetParam().pane.x < 1000; }

    eGaugeChannels channels;
    // A quarter of the screen beside a graph log as large, or the pane at full size.
    ePaneHost host{isQuarter() ? wxSize(2 * GetParam().pane.x, GetParam().pane.y) : GetParam().pane};
};

}  // namespace

/// The picture keeps room for the gauges and the graph for its tallest graph; the compared lap's picture has as much
/// or gives way; the pane's parts lie within their column and clear of each other, and where the column is higher
/// than the pane has room for, it scrolls beside a bar.
void expectArrangedForSynchronisation(eVideoWindow& pane)
{
    EXPECT_GE(pane.mainPanel().GetSize().y, kRoomyHeight) << "in " << describe(pane.GetRect());
    if (pane.comparisonPanel().IsShown())
        EXPECT_GE(pane.comparisonPanel().GetSize().y, kRoomyHeight);
    EXPECT_GE(pane.syncGraph()->GetSize().y, 100);
    const wxWindow& column = *pane.mainPanel().GetParent();
    std::vector<wxWindow*> parts{&pane.mainPanel(), &pane.timeline(), pane.syncGraph(),
                                 findChildren<eOffsetControls>(pane).at(0)};
    if (pane.comparisonPanel().IsShown())
        parts.push_back(&pane.comparisonPanel());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const wxRect rect = parts[i]->GetRect();
        EXPECT_EQ(parts[i]->GetParent(), &column) << parts[i]->GetName();
        EXPECT_TRUE(wxRect(column.GetClientSize()).Contains(rect)) << parts[i]->GetName() << " at " << describe(rect);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(parts[j]->GetRect().Intersects(rect))
                << parts[i]->GetName() << " at " << describe(rect) << " on " << describe(parts[j]->GetRect());
    }
    const std::vector<wxScrollBar*> bars = findChildren<wxScrollBar>(pane);
    const bool scrolls = std::ranges::any_of(
        bars, [](const wxScrollBar* bar) { return bar->GetName() == "bodyScrollBar" && bar->IsShown(); });
    const int room = column.GetParent()->GetClientSize().y;
    if (column.GetSize().y > room)
        EXPECT_TRUE(scrolls) << "a column of " << column.GetSize().y << " in " << room;
}

TEST_P(VideoPaneWriting, EveryOverlayAndTheSynchronisationGraphCanBeRead)
{
    initLibVlc();
    ASSERT_TRUE(theVideoFiles.addFile(makeColourVideo("onboard.mp4", 30, 3), false));
    auto tab = std::make_unique<eGraphTab>(tabShowing({"@SPEED", "@RPM", "@TPS", "@BRAKE", "@GEAR"}));
    for (eGraph& each : tab->graphs)
        each.height = 1.0 / tab->graphCount();
    theChildrenManager.addGraphList(std::move(tab));
    auto& pane = host.add<eVideoWindow>("VideoWindow");
    auto& log = host.add<eGraphLogWindow>("GraphLog");
    log.setCursorPosition(kMoment);
    if (!isQuarter()) {
        theChildrenManager.setActivePane(&pane);
        host.desktops().enterFullSizeMode();
    }
    EXPECT_TRUE(waitUntil([&] { return pane.GetSize().x >= GetParam().pane.x - 10; }));
    eOverlayVideoWindow& overlay = *findChildren<eOverlayVideoWindow>(pane).at(0);

    for (const eOverlayKind kind : {eOverlayKind::Track, eOverlayKind::Simple}) {
        pane.loadSettings(ePaneSettings({{"overlay", std::to_string(static_cast<int>(kind))}}));
        EXPECT_TRUE(waitUntil([&] {
            ePaneHost::beat();
            return overlay.IsShown() && overlay.GetScreenRect() == pane.mainPanel().GetScreenRect() &&
                   (GetParam().comparing ? overlay.shownTicks().compared.has_value()
                                         : overlay.shownTicks().base == kMoment);
        })) << "shown "
            << overlay.IsShown() << ", at " << describe(overlay.GetScreenRect()) << " over "
            << describe(pane.mainPanel().GetScreenRect()) << ", tick " << overlay.shownTicks().base.value_or(-1);
        // Only a quarter of a laptop's screen may leave out whole gauges.
        eOverlayLayout layout(kind);
        const bool roomy = GetParam().pane.y >= 500 || videoAreaOf(overlay.GetSize()).height >= roomyHeight();
        EXPECT_THAT(layoutProblems(layout, overlay.GetSize(), {kMoment, kMoment + 1000}, roomy), testing::IsEmpty())
            << theOverlayLayoutNames[static_cast<int>(kind)] << " in " << overlay.GetSize().x << " x "
            << overlay.GetSize().y;
        EXPECT_THAT(paintBeyondExtents(layout, {kMoment, kMoment + 1000}), testing::IsEmpty())
            << theOverlayLayoutNames[static_cast<int>(kind)] << " in " << overlay.GetSize().x << " x "
            << overlay.GetSize().y;
        // Every pane, down to a quarter of a laptop's screen with laps compared, writes at no less than the size
        // that the text scale asks for.
        EXPECT_EQ(layout.pointScale(), 1) << theOverlayLayoutNames[static_cast<int>(kind)] << " in "
                                          << overlay.GetSize().x << " x " << overlay.GetSize().y;
        saveBoth(pane, theOverlayLayoutNames[static_cast<int>(kind)]);
    }

    wxCommandEvent synchronise(wxEVT_TOOL, eVideoWindow::kSynchronizeTool);
    pane.ProcessWindowEvent(synchronise);
    ASSERT_TRUE(pane.syncGraph());
    // The synchronisation starts by ending a comparison, which the user may start again.
    if (GetParam().comparing)
        theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
    eGraphLogWindow& graph = pane.syncGraph()->graphWindow();
    graph.setCursorPosition(kMoment);
    EXPECT_TRUE(waitUntil([&] {
        ePaneHost::beat();
        return graph.activeTab() && graph.canvas().IsShownOnScreen();
    }));
    for (int round = 0; round < 5; ++round) {
        ePaneHost::beat();
        pumpEvents();
    }
    expectArrangedForSynchronisation(pane);
    // The graphs scroll within the pane: their scales write whole numbers within the rows in sight.
    const eGraphView view = graph.navigator().view();
    for (const eDrawnText& text : textsOfGraph(graph, view)) {
        if (text.rect.GetRight() < scaledAxisAreaWidth())
            EXPECT_TRUE(text.rect.y >= view.rowsInSight.first && text.rect.GetBottom() <= view.rowsInSight.last)
                << "\"" << text.text << "\" at " << describe(text.rect) << ", rows " << view.rowsInSight.first << " to "
                << view.rowsInSight.last << " in sight";
    }
    // Each graph as it reads once scrolled into sight.
    eGraphView whole = view;
    whole.rowsInSight = {};
    const std::vector<eDrawnText> texts = textsOfGraph(graph, whole);
    EXPECT_THAT(textProblems(texts, wxRect(view.size), 1), testing::IsEmpty());
    // The firmware box, where it stands, hides no more than half of what a graph shows under its legends: a low
    // graph's trace stays in sight.
    for (const eDrawnText& text : texts) {
        if (!text.text.Contains("fw:"))
            continue;
        const wxRect box = wxRect(text.rect).Inflate(kFirmwareBoxPadding);
        // Nor does it cover a number of the scales.
        for (const eDrawnText& number : texts) {
            if (number.text.IsNumber())
                EXPECT_FALSE(box.Intersects(number.rect))
                    << "the firmware box at " << describe(box) << " on \"" << number.text << "\"";
        }
        for (const wxRect& plot : plotsUnderLegends(*graph.activeTab(), view))
            EXPECT_LE(2 * plot.Intersect(box).height, plot.height)
                << "the firmware box at " << describe(box) << " on the plot at " << describe(plot);
    }
    // Each graph has room for a scale that tells its values: two numbers at least.
    eGraphTab& shown = *graph.activeTab();
    layoutGraphs(shown, view);
    for (int index = 0; index < shown.graphCount(); ++index) {
        const wxRect area = graphRect(shown, view, index);
        const auto numbers = std::ranges::count_if(texts, [&](const eDrawnText& text) {
            return text.rect.GetRight() < shown.graphs[index].axisAreaWidth && area.Contains(text.rect);
        });
        EXPECT_GE(numbers, 2) << "graph " << index << " in " << area.height << " pixels";
    }
    saveBoth(pane, "synchronisation");

    // A column higher than the pane, scrolled to its end, shows the graph whole, and the gauges keep within what is
    // seen of the picture.
    for (wxScrollBar* bar : findChildren<wxScrollBar>(pane)) {
        if (bar->GetName() != "bodyScrollBar" || !bar->IsShown())
            continue;
        const int end = bar->GetRange() - bar->GetThumbSize();
        bar->SetThumbPosition(end);
        wxScrollEvent scrolled(wxEVT_SCROLL_THUMBRELEASE, bar->GetId(), end, wxVERTICAL);
        scrolled.SetEventObject(bar);
        bar->ProcessWindowEvent(scrolled);
        const wxWindow& view = *pane.mainPanel().GetParent()->GetParent();
        wxRect seen;
        EXPECT_TRUE(waitUntil([&] {
            ePaneHost::beat();
            seen = pane.mainPanel().GetScreenRect().Intersect(view.GetScreenRect());
            return seen.IsEmpty() ? !overlay.IsShown() : overlay.IsShown() && overlay.GetScreenRect() == seen;
        })) << "the overlay at "
            << describe(overlay.GetScreenRect()) << ", shown " << overlay.IsShown() << ", over " << describe(seen);
        EXPECT_TRUE(view.GetScreenRect().Contains(pane.syncGraph()->GetScreenRect()))
            << "the graph at " << describe(pane.syncGraph()->GetScreenRect()) << " in "
            << describe(view.GetScreenRect());
        saveBoth(pane, "synchronisation-scrolled");
    }
}

// A quarter of a desktop's screen, also while laps are compared, a quarter of a laptop's, and a pane at full size.
INSTANTIATE_TEST_SUITE_P(
    Panes, VideoPaneWriting,
    testing::Values(ePaneCase{{960, 540}, 96}, ePaneCase{{960, 540}, 144}, ePaneCase{{960, 540}, 192},
                    ePaneCase{{960, 540}, 144, true}, ePaneCase{{960, 540}, 192, true}, ePaneCase{{683, 384}, 96},
                    ePaneCase{{693, 444}, 192}, ePaneCase{{683, 384}, 144, true}, ePaneCase{{683, 384}, 192, true},
                    ePaneCase{{1900, 980}, 96}, ePaneCase{{1900, 980}, 144}, ePaneCase{{1346, 700}, 192, true},
                    // A quarter of what the desktops get of a desktop's and of a laptop's
                    // screen, beside the log manager.
                    ePaneCase{{762, 464}, 144}, ePaneCase{{762, 464}, 144, true}, ePaneCase{{693, 444}, 192, true},
                    ePaneCase{{485, 308}, 144}, ePaneCase{{485, 308}, 144, true}, ePaneCase{{479, 294}, 192},
                    ePaneCase{{479, 294}, 192, true}),
    [](const testing::TestParamInfo<ePaneCase>& info) { return nameOf(info.param); });

/// Whether a gauge of the layout that writes has room in the window at its least size for the text scale's smallest
/// writing, with a quarter of a line to spare on every side.
bool holdsAGaugeAtTheSmallestSize(eOverlayKind kind, wxSize window)
{
    eOverlayLayout layout(kind);
    const int spare = std::max(2, gaugeLineHeight(kSmallestGaugePointSize) / 4);
    const wxSize room = window - 2 * wxSize(spare, spare);
    return std::ranges::any_of(layout.entries(), [&](const eOverlayLayout::eEntry& entry) {
        eGauge& gauge = *entry.gauge;
        const wxSize least = gauge.leastSize(kSmallestGaugePointSize);
        if (least == wxSize())
            return false;
        gauge.place(wxRect(least));
        const wxSize need = gauge.extent().GetSize();
        return need.x <= room.x && need.y <= room.y;
    });
}

TEST(GaugeWriting, IsNeverCutCoveredOrTooSmallInAnyWindow)
{
    const eGaugeChannels channels;
    std::mt19937 random(20261229);
    // From a picture about as high as a tool bar up to one of a large screen, in panels of every shape: the picture
    // fills the panel's width or its height, and black bands the rest.
    std::uniform_int_distribution<int> widths(60, 2600);
    std::uniform_real_distribution<double> shapes(0.4, 3);
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        const int smallestLine = gaugeLineHeight(kSmallestGaugePointSize);
        for (int round = 0; round < 200; ++round) {
            const int width = widths(random);
            const wxSize window(width, std::max(static_cast<int>(width / shapes(random)), 34));
            const bool comparing = round % 3 == 0;
            if (comparing)
                theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
            else
                theLogStore.endLapComparison();
            // A picture of the height from which the text scale holds every gauge shows them all, and a smaller one
            // leaves out whole gauges rather than parts of what they write.
            const bool roomy = videoAreaOf(window).height >= roomyHeight();
            for (const eOverlayKind kind : {eOverlayKind::Track, eOverlayKind::Simple}) {
                eOverlayLayout layout(kind);
                const std::string where = std::string(theOverlayLayoutNames[static_cast<int>(kind)]) + " in " +
                                          std::to_string(window.x) + " x " + std::to_string(window.y) + " at " +
                                          std::to_string(dpi) + " dpi" + (comparing ? ", comparing" : "");
                EXPECT_THAT(layoutProblems(layout, window, {kMoment, kMoment + 1000}, roomy), testing::IsEmpty())
                    << where;
                EXPECT_THAT(paintBeyondExtents(layout, {kMoment, kMoment + 1000}), testing::IsEmpty()) << where;
                // Nothing is written smaller than the text scale's smallest size while one gauge has room at it:
                // the others are left out first.
                const bool holdsOne = holdsAGaugeAtTheSmallestSize(kind, window);
                EXPECT_EQ(layout.pointScale() == 1, holdsOne) << where << ": writes at " << layout.pointScale();
                if (holdsOne) {
                    EXPECT_TRUE(std::ranges::any_of(layout.entries(), [](const auto& entry) {
                        return entry.grows && entry.shown;
                    })) << where;
                    eRecordingDC dc(window);
                    for (const auto& entry : layout.entries())
                        entry.gauge->draw(dc, {kMoment, kMoment + 1000});
                    for (const eDrawnText& text : dc.drawnTexts())
                        EXPECT_GE(text.rect.height, smallestLine) << where << ": \"" << text.text << "\"";
                    for (const eDrawnText& text : dc.drawnUpwardTexts())
                        EXPECT_GE(text.rect.width, smallestLine) << where << ": \"" << text.text << "\"";
                }
            }
        }
    }
    theLogStore.endLapComparison();
}

/// Every gauge whole in a 16:9 picture of every height from that on, where the rounding of each size may tell.
TEST(GaugeWriting, EveryGaugeIsWholeInAnyPictureFromTheLeastHeightOn)
{
    const eGaugeChannels channels;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const bool comparing : {false, true}) {
            if (comparing)
                theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
            else
                theLogStore.endLapComparison();
            for (int height = roomyHeight(); height <= 800; height += height < 400 ? 1 : 9) {
                for (const eOverlayKind kind : {eOverlayKind::Track, eOverlayKind::Simple}) {
                    eOverlayLayout layout(kind);
                    EXPECT_THAT(layoutProblems(layout, {height * 16 / 9 + 1, height}, {kMoment, kMoment + 1000}, true),
                                testing::IsEmpty())
                        << theOverlayLayoutNames[static_cast<int>(kind)] << " in " << height << " pixels at " << dpi
                        << " dpi" << (comparing ? ", comparing" : "");
                }
            }
        }
    }
    theLogStore.endLapComparison();
}

/// A picture too low for every gauge, as on a quarter of a laptop's screen with large text: the gauges shown are
/// written whole, and those left out are the last in order, but for one too large for the picture on its own.
TEST(GaugeWriting, APictureTooLowForEveryGaugeLeavesOutTheLastWhole)
{
    const eGaugeChannels channels;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (const bool comparing : {false, true}) {
            if (comparing)
                theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
            else
                theLogStore.endLapComparison();
            // As shares of the height from which every gauge has room.
            for (const int height : {70 * roomyHeight() / kRoomyHeight, 90 * roomyHeight() / kRoomyHeight,
                                     100 * roomyHeight() / kRoomyHeight, 120 * roomyHeight() / kRoomyHeight,
                                     140 * roomyHeight() / kRoomyHeight, roomyHeight() - 1}) {
                for (const eOverlayKind kind : {eOverlayKind::Track, eOverlayKind::Simple}) {
                    eOverlayLayout layout(kind);
                    const wxSize window(height * 16 / 9 + 1, height);
                    const std::string where = std::string(theOverlayLayoutNames[static_cast<int>(kind)]) + " in " +
                                              std::to_string(height) + " pixels at " + std::to_string(dpi) + " dpi" +
                                              (comparing ? ", comparing" : "");
                    EXPECT_THAT(layoutProblems(layout, window, {kMoment, kMoment + 1000}, false), testing::IsEmpty())
                        << where;
                    const auto& entries = layout.entries();
                    const int points = static_cast<int>(std::lround(kSmallestGaugePointSize * layout.pointScale()));
                    std::vector<std::size_t> writing;
                    for (std::size_t i = 0; i < entries.size(); ++i) {
                        if (entries[i].grows)
                            writing.push_back(i);
                    }
                    const auto shown = std::ranges::count_if(writing, [&](std::size_t i) { return entries[i].shown; });
                    EXPECT_GE(shown, height >= 90 * roomyHeight() / kRoomyHeight ? std::ssize(writing) / 2 : 1)
                        << where;
                    // A gauge left out before one that is shown does not fit the picture, with a margin of a few
                    // pixels, even at its least size.
                    const wxSize room = videoAreaOf(window).GetSize() - wxSize(1, 1) * (gaugeLineHeight(points) / 2);
                    bool laterShown = false;
                    for (auto at = writing.rbegin(); at != writing.rend(); ++at) {
                        const std::size_t i = *at;
                        if (entries[i].shown) {
                            laterShown = true;
                            continue;
                        }
                        if (!laterShown)
                            continue;
                        eGauge& gauge = *entries[i].gauge;
                        const wxSize least = gauge.leastSize(points);
                        gauge.place(wxRect(least));
                        const wxSize need = gauge.extent().GetSize();
                        gauge.place(wxRect());
                        EXPECT_TRUE(need.x > room.x || need.y > room.y)
                            << where << ": gauge " << i + 1 << " of " << need.x << " x " << need.y << " is left out";
                    }
                }
            }
        }
    }
    theLogStore.endLapComparison();
}
