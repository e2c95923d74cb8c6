#include "PaintFixture.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Base/Text.h"
#include "Engine/Laps/LapTable.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/Noise.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/Strips.h"

#include <map>
#include <set>

namespace {

/// Log A has two laps; log B has none.
class HitTests : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.speed", .unit = "km/h"}, {.name = "ecu.rpm"}});
        addTestLog(8000, "a.vdxlog");
        fillConstantChannel("ecu.speed", 25, 36);
        addTestLaps({1000, 3000, 6000});
        secondLog = addTestLog(2000, "b.vdxlog");
        theLogStore.distanceTable.build(theLogStore, channelSlot(testChannelId("ecu.speed")));
    }

    static void compareBy(eXAxisMode axis)
    {
        theLogStore.lapComparisonActive = true;
        theLogStore.xAxisMode = axis;
    }

    int secondLog = 0;
};

TEST_F(HitTests, ViewScrollsOverWhatDoesNotFit)
{
    eGraphView view = viewOf(1000, 1, 5000);
    view.length = 10000;
    EXPECT_EQ(view.firstVisibleTick(), 4500);
    EXPECT_EQ(view.lastVisibleTick(), 5500);
    view.zoom = 16;
    view.scrollPosition = 10000;
    EXPECT_EQ(view.firstVisibleTick(), 10000 - 1 - 63);
    view.zoom = 0.01;
    EXPECT_EQ(view.firstVisibleTick(), 0);
}

TEST_F(HitTests, LapStripNamesTheBandUnderThePointerAndUnderTheCursor)
{
    using enum eLapBandKind;
    eGraphView view = viewOf(1600, 0.1);
    const struct {
        int tick;
        eLapBand hit;
        std::optional<eLapBand> highlighted;
    } cases[] = {{500, {OutLap, 0}, {{OutLap, 0}}}, {1000, {Lap, 0}, {{OutLap, 0}}},
                 {3000, {Lap, 1}, {{Lap, 0}}},      {7000, {InLap, 0}, {{InLap, 0}}},
                 {8010, {InLap, 0}, std::nullopt},  {secondLog + 1500, {OutLap, 1}, {{OutLap, 1}}}};
    for (const auto& expected : cases) {
        view.placeCursor(expected.tick);
        EXPECT_EQ(lapStripHitTest(view, kPlotLeft + view.cursorPixel), expected.hit) << expected.tick;
        EXPECT_EQ(lapBandAtCursor(view), expected.highlighted) << expected.tick;
    }
    EXPECT_EQ(lapStripHitTest(view, kPlotLeft), std::nullopt);
    EXPECT_EQ(lapStripHitTest(viewOf(10, 16), kPlotLeft + 5), std::nullopt);
}

TEST_F(HitTests, SectionStripEndsAtAMissingTimeOnBothAxes)
{
    constexpr eRgb kRun{120, 120, 120};
    theDesktopType = eProjectType::Drag;
    const std::vector<int> times{1000, 3000, kMissingTime, kMissingTime, kMissingTime};
    theLapTable.setSectionTimes({{times, times}, {}});
    EXPECT_EQ(sectionStripHitTest(viewOf(1000, 0.2), kPlotLeft + 50), -1);

    // At 36 km/h a second is 500 ticks or 100 units of distance.
    for (const auto& [axis, zoom] : {std::pair{eXAxisMode::Time, 0.2}, {eXAxisMode::Distance, 1.0}}) {
        compareBy(axis);
        const eGraphView view = viewOf(1000, zoom);
        EXPECT_EQ(sectionStripHitTest(view, kPlotLeft + 98), 0);
        EXPECT_EQ(sectionStripHitTest(view, kPlotLeft + 102), 1);
        EXPECT_EQ(sectionStripHitTest(view, kPlotLeft + 302), -1);
        EXPECT_NEAR(ePicture(tabOf({}), view).extentOf(kRun, {0, 0, 1045, 1}).GetRight(), kPlotLeft + 300, 1);
    }
}

TEST_F(HitTests, StripAndLegendAreHitWhereTheyArePaintedAtAnyScale)
{
    useTextScale(192);
    eGraphTab tab = tabOf({{"ecu.speed", "ecu.rpm"}, {}});
    eGraphView view = eGraphView::of({2600, 400}, 1, 0);
    layoutGraphs(tab, view);
    EXPECT_TRUE(isInStrip(view, 35));
    EXPECT_FALSE(isInStrip(view, 36));
    EXPECT_EQ(graphAt(tab, view, 179), 0);
    EXPECT_EQ(graphAt(tab, view, 360), -1);

    // The two channels have an axis each: moved away from the cursor, the panel stands left of the right-hand scale.
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    const wxRect scale = rightScaleExtent(measure, tab, view, 0);
    ASSERT_FALSE(scale.IsEmpty());
    for (const auto& [cursor, left] : {std::pair{1500, 90}, {100, scale.x - kScaleGap - 1020}}) {
        view.placeCursor(cursor);
        const eLegendBox box = legendBox(tab, view, 0);
        EXPECT_FALSE(box.panel.Intersects(rightScaleExtent(measure, tab, view, 0))) << cursor;
        const wxRect painted = ePicture(tab, view).extentOf({42, 42, 42}, {left - 5, 36, 12, 140});
        EXPECT_EQ(painted.x, left);
        EXPECT_TRUE(box.contains({left + 1, painted.GetBottom()}));
        EXPECT_FALSE(box.contains({left + 1, painted.GetBottom() + 9}));
        EXPECT_FALSE(box.contains({left - 1, 50}));
        EXPECT_EQ(box.rowAt(36 + box.rowHeight - 1), 0);
        EXPECT_EQ(box.rowAt(170), 1);
    }
    EXPECT_FALSE(legendBox(tab, view, 1).contains({2000, 182}));

    // A plot narrower than the panel would be gives it the room left of the scale.
    for (const int width : {700, 1100}) {
        const eGraphView narrow = eGraphView::of({width, 400}, 1, 0);
        layoutGraphs(tab, narrow);
        const wxRect panel = legendBox(tab, narrow, 0).panel;
        EXPECT_FALSE(panel.Intersects(rightScaleExtent(measure, tab, narrow, 0))) << width;
        EXPECT_GE(panel.width, 300) << width;
    }
}

struct ePaintedLabel {
    wxRect box;
    wxString title;
    wxString text;
    wxRect titleRect;
    wxRect textRect;
};

/// The bookmark labels painted; a label is its title and the text after it.
std::vector<ePaintedLabel> paintedLabels(const eGraphView& view, const wxRect& band, const wxRect& sight)
{
    eRecordingDC dc(view.size);
    paintBookmarkLabels(dc, view, band, sight);
    const std::vector<eDrawnText>& texts = dc.drawnTexts();
    EXPECT_EQ(texts.size() % 2, 0U);
    std::vector<ePaintedLabel> labels;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        const wxRect box = texts[i + 1].text.empty() ? texts[i].rect : wxRect(texts[i].rect).Union(texts[i + 1].rect);
        labels.push_back({box, texts[i].text, texts[i + 1].text, texts[i].rect, texts[i + 1].rect});
    }
    return labels;
}

std::vector<wxRect> boxesOf(const std::vector<ePaintedLabel>& labels)
{
    std::vector<wxRect> boxes;
    for (const ePaintedLabel& label : labels)
        boxes.push_back(label.box);
    return boxes;
}

/// Three rows at the foot of the area.
wxRect bandOfThreeRows(const wxRect& area)
{
    const int height = 3 * bookmarkLabelRowHeight();
    return {area.x, area.GetBottom() + 1 - height, area.width, height};
}

void expectApart(const std::vector<wxRect>& labels, double zoom)
{
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].Intersects(labels[j])) << i << " and " << j << " at zoom " << zoom;
    }
}

/// Close together, with long titles; a view zoomed out puts a crowd of them in a few pixels.
void addCrowdedBookmarks()
{
    theLogStore.editBookmarks() = {{.start = 1000, .end = 1200, .title = "Turn 1", .text = "Compare the braking point"},
                                   {.start = 1060, .end = 1100, .title = "Throttle", .text = "Check how early"},
                                   {.start = 1100, .end = 1300, .title = "Kerb", .text = "short"},
                                   {.start = 1150, .end = 1160, .title = "Lift", .text = "early"},
                                   {.start = 4000, .end = 4100, .title = "Apart", .text = "alone"}};
}

TEST_F(HitTests, BookmarkLabelsNeverLieOnOneAnother)
{
    addCrowdedBookmarks();
    for (const double zoom : {0.5, 0.2, 0.05}) {
        const eGraphView view = viewOf(1000, zoom);
        const wxRect area(0, 0, view.size.x, view.size.y);
        const wxRect band = bandOfThreeRows(area);
        const std::vector<wxRect> labels = boxesOf(paintedLabels(view, band, area));
        for (const wxRect& label : labels)
            EXPECT_TRUE(band.Contains(label)) << zoom;
        expectApart(labels, zoom);
        // Of the four close together, three find room in rows and the last is left out; the one apart, in view
        // beyond the widest zoom, has its own.
        EXPECT_EQ(labels.size(), zoom == 0.5 ? 3U : 4U) << zoom;
        // Rows that the view would cut are left out.
        const wxRect lowRows(0, band.y + bookmarkLabelRowHeight(), view.size.x, view.size.y);
        EXPECT_EQ(paintedLabels(view, band, lowRows).size(), zoom == 0.5 ? 2U : 3U) << zoom;
        EXPECT_TRUE(paintedLabels(view, band, {0, 0, view.size.x, band.y + 3}).empty()) << zoom;
    }
}

/// At every text scale a label's text stands clear of its title, and a label that would begin close behind another
/// in the same row keeps a gap or goes up a row: wherever the second bookmark begins behind the first's label.
TEST_F(HitTests, BookmarkLabelsKeepGapsThatGrowWithTheText)
{
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        const int line = scaleLineHeight();
        const eGraphView view = viewOf(1000, 1);
        const wxRect area(0, 0, view.size.x, view.size.y);
        const eBookmark first{.start = 100, .end = 110, .title = "Turn 1", .text = "Compare"};
        theLogStore.editBookmarks() = {first};
        const std::vector<ePaintedLabel> alone = paintedLabels(view, bandOfThreeRows(area), area);
        ASSERT_EQ(alone.size(), 1U) << dpi;
        int sideBySide = 0;
        for (int start = first.start + 1; start < first.start + alone[0].box.width + 3 * line; ++start) {
            theLogStore.editBookmarks() = {first, {.start = start, .end = start + 5, .title = "Kerb", .text = "short"}};
            const std::vector<ePaintedLabel> labels = paintedLabels(view, bandOfThreeRows(area), area);
            ASSERT_EQ(labels.size(), 2U) << dpi << " dpi, " << start;
            for (const ePaintedLabel& label : labels)
                EXPECT_GE(label.textRect.x - label.titleRect.GetRight() - 1, line / 8)
                    << dpi << " dpi: \"" << label.title << "\" runs into its text";
            if (labels[0].box.y != labels[1].box.y)
                continue;
            ++sideBySide;
            EXPECT_GE(labels[1].box.x - labels[0].box.GetRight() - 1, line / 4)
                << dpi << " dpi: the labels of bookmarks at " << first.start << " and " << start << " run together";
        }
        EXPECT_GT(sideBySide, 0) << dpi;
    }
}

/// From left to right each label takes the lowest row that is free at its start: a bookmark in view goes without one
/// only where every row is taken there, whether the bookmarks crowd into a few pixels or lie apart, in order or not.
TEST_F(HitTests, ABookmarkGoesWithoutALabelOnlyWhereEveryRowIsTakenAtItsStart)
{
    constexpr int kGap = 4;
    constexpr int kTitleGap = 2;
    constexpr int kIndent = 5;
    const wxString titles[] = {"Knock", "T1", "Lift", "Brake point", "Kerb"};
    const wxString texts[] = {"3", "cylinder 3", "late", "Compare the braking point"};
    for (const bool inOrder : {true, false}) {
        std::vector<eBookmark> bookmarks;
        for (int i = 0; i < 300; ++i) {
            const int start = inOrder ? i * 33 : static_cast<int>(5000 + 5000 * whiteNoise(1, i));
            bookmarks.push_back({.start = start,
                                 .end = start + static_cast<int>(200 * (1 + whiteNoise(2, i))),
                                 .title = titles[i % 5],
                                 .text = texts[i % 4]});
        }
        theLogStore.editBookmarks() = bookmarks;
        for (const auto& [zoom, scroll] : {std::pair{1.0 / 16, 0.0}, {0.2, 6000.0}, {1.0, 6000.0}}) {
            SCOPED_TRACE(testing::Message() << "in order " << inOrder << ", zoom " << zoom);
            eGraphView view = viewOf(1000, zoom, scroll);
            view.length = 10000;
            const wxRect area(0, 0, view.size.x, view.size.y);
            const std::vector<ePaintedLabel> labels = paintedLabels(view, bandOfThreeRows(area), area);
            std::map<int, int> bookmarksAt;
            for (const eBookmark& bookmark : bookmarks) {
                const double left = view.tickToPixel(bookmark.start);
                if (view.tickToPixel(bookmark.end) >= 0 && left < view.plotWidth())
                    ++bookmarksAt[std::max(nearPixel(kPlotLeft + left, area), kPlotLeft) + kIndent];
            }
            std::map<int, int> labelsAt;
            std::set<int> rows;
            for (const ePaintedLabel& label : labels) {
                ++labelsAt[label.titleRect.x];
                rows.insert(label.titleRect.y);
            }
            int unlabelled = 0;
            for (const auto& [point, count] : bookmarksAt) {
                const int x = point;
                // Near the plot's right edge a label may find no room for even a letter.
                if (count == labelsAt[x] || x > view.size.x - 40)
                    continue;
                ++unlabelled;
                for (int row = 0; row < 3; ++row) {
                    const int top = area.GetBottom() + 1 - (row + 1) * bookmarkLabelRowHeight();
                    EXPECT_TRUE(std::ranges::any_of(labels,
                                                    [&](const ePaintedLabel& label) {
                                                        // A label that its room cuts to its title ends with the gap
                                                        // after the title.
                                                        const int end = label.box.GetRight() + 1 +
                                                                        (label.text.empty() ? kTitleGap : 0) + kGap;
                                                        return label.titleRect.y == top && label.titleRect.x <= x &&
                                                               x < end;
                                                    }))
                        << "row " << row << " is free at " << x;
                }
            }
            EXPECT_GT(unlabelled, 0);
            EXPECT_GT(labels.size(), 8U);
        }
    }
}

/// A label too long for the room left of the plot's right edge ends there with "…", and one whose bookmark begins
/// left of the plot stands at its left edge; where not even a letter and "…" fit, none is written.
TEST_F(HitTests, BookmarkLabelsAreShortenedToThePlotAndMovedIntoIt)
{
    const wxString ellipsis(L"\u2026");
    // The plot shows the ticks from 1000 on, a pixel each.
    eGraphView view = viewOf(1000, 1);
    view.length = 10000;
    view.scrollPosition = eGraphView::kScrollRange * 1000 / 9000;
    ASSERT_EQ(view.firstVisibleTick(), 1000);
    const wxRect area(0, 0, view.size.x, view.size.y);
    // Room right of its start for the title, a letter of the text and "…".
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    measure.SetFont(graphScaleFont().Bold());
    const int title = measure.GetTextExtent("Throttle").x;
    measure.SetFont(graphScaleFont());
    const int room = title + 2 + measure.GetTextExtent(wxString("Ch") + ellipsis).x + 1;
    const int throttle = 1000 + area.GetRight() + 1 - 4 - room - kPlotLeft - 5;
    // Room for "…" alone, which is left out.
    measure.SetFont(graphScaleFont().Bold());
    const int lift = 1000 + area.GetRight() + 1 - 4 - measure.GetTextExtent(ellipsis).x - 1 - kPlotLeft - 5;

    theLogStore.editBookmarks() = {
        {.start = 300, .end = 2000, .title = "Turn 1", .text = "Compare"},
        {.start = throttle, .end = throttle + 5, .title = "Throttle", .text = "Check how early"},
        {.start = lift, .end = lift + 5, .title = "Lift", .text = "late"},
        {.start = 1700, .end = 1750, .title = "A title much longer than the room left of the plot's edge"}};
    const std::vector<ePaintedLabel> labels = paintedLabels(view, bandOfThreeRows(area), area);
    ASSERT_EQ(labels.size(), 3U);
    EXPECT_EQ(labels[0].title, "Turn 1");
    EXPECT_EQ(labels[0].text, "Compare");
    EXPECT_EQ(labels[0].box.x, kPlotLeft + 5);
    EXPECT_TRUE(labels[1].title.StartsWith("A title") && labels[1].title.EndsWith(ellipsis)) << labels[1].title;
    EXPECT_TRUE(labels[1].text.empty());
    EXPECT_EQ(labels[2].title, "Throttle");
    EXPECT_EQ(labels[2].text, wxString("Ch") + ellipsis);
    for (const ePaintedLabel& label : labels)
        EXPECT_LT(label.box.GetRight(), area.GetRight()) << label.title;
}

/// A side file may give a bookmark a title of millions of characters, each of which the toolkit would lay out to
/// measure it, taking a hundred bytes a character: the label is made from its start, shortened as another.
TEST_F(HitTests, ABookmarkLabelOfMillionsOfCharactersIsMadeFromItsStart)
{
    const eGraphView view = viewOf(1000, 1);
    const wxRect area(0, 0, view.size.x, view.size.y);
    theLogStore.editBookmarks() = {{.start = 100, .end = 200, .title = wxString(1'000'000, 't'), .text = "x"},
                                   {.start = 500, .end = 600, .title = "Short", .text = wxString(1'000'000, 'x')}};
    eRecordingDC dc(view.size);
    paintBookmarkLabels(dc, view, bandOfThreeRows(area), area);
    EXPECT_LT(dc.longestMeasuredText(), 2 * kLongestScreenLine);
    ASSERT_FALSE(dc.drawnTexts().empty());
    EXPECT_TRUE(dc.drawnTexts()[0].text.StartsWith("ttt") && dc.drawnTexts()[0].text.EndsWith(L"\u2026"));
    EXPECT_LT(dc.drawnTexts()[0].rect.GetRight(), area.GetRight());
}

/// The labels have rows of their own at the foot of the last graph, below its traces and its legend: one in a low
/// graph, three in a high one, none where the log has no bookmarks.
TEST_F(HitTests, BookmarkLabelsHaveRowsOfTheirOwnBelowTheLastGraphsTraces)
{
    eGraphTab tab = tabOf({{"ecu.speed"}, {"ecu.rpm"}});
    for (const int scale : {96, 144, 192}) {
        useTextScale(scale);
        for (const double lowestShare : {0.15, 0.6}) {
            const std::string where = std::to_string(scale) + " dpi, " + std::to_string(lowestShare);
            tab.graphs[0].height = 1 - lowestShare;
            tab.graphs[1].height = lowestShare;
            const eGraphView view = eGraphView::of({kPlotLeft + 1000, lowestShare < 0.5 ? 400 : 900}, 0.5, 0);
            theLogStore.editBookmarks().clear();
            layoutGraphs(tab, view);
            EXPECT_TRUE(bookmarkLabelBand(tab, view).IsEmpty()) << where;
            EXPECT_EQ(tracesBottomInset(tab, view, 1), 0) << where;

            addCrowdedBookmarks();
            layoutGraphs(tab, view);
            const wxRect lowest = graphRect(tab, view, 1);
            const wxRect band = bookmarkLabelBand(tab, view);
            ASSERT_FALSE(band.IsEmpty()) << where;
            EXPECT_EQ(band.GetBottom(), lowest.GetBottom()) << where;
            EXPECT_EQ(band.height, (lowestShare < 0.5 ? 1 : 3) * bookmarkLabelRowHeight()) << where;
            EXPECT_EQ(tracesBottomInset(tab, view, 0), 0) << where;
            const eGraphContent content = contentOf(tab, view, 1);
            EXPECT_EQ(lowest.y + content.plotTop + content.plotHeight, band.y) << where;

            const std::vector<wxRect> panels = legendPanels(tab, view, 1);
            ASSERT_FALSE(panels.empty());
            const std::vector<wxRect> labels = boxesOf(paintedLabels(view, band, graphsArea(view)));
            for (const wxRect& label : labels) {
                EXPECT_TRUE(band.Contains(label)) << where;
                for (const wxRect& panel : panels)
                    EXPECT_FALSE(label.Intersects(panel)) << where;
            }
            expectApart(labels, scale);
            EXPECT_EQ(labels.size(), lowestShare < 0.5 ? 1U : 3U) << where;
        }
    }
}

TEST_F(HitTests, OnlyPaintedBookmarksAreHitAndPointsAtEveryZoom)
{
    theLogStore.editBookmarks() = {
        {.start = 20, .end = 20}, {.start = 1100, .end = 1500}, {.start = 1400, .end = 1450}};
    EXPECT_EQ(bookmarkAt(viewOf(1000, 16), 324), 0);
    EXPECT_EQ(bookmarkAt(viewOf(1000, 16), 325), -1);
    EXPECT_EQ(bookmarkAt(viewOf(1000, 0.5), 600), 1);
    EXPECT_EQ(bookmarkAt(viewOf(1000, 0.5), 710), 2);

    const auto comparing = [](int start, int lap, const char* log) {
        return eBookmark{.start = start, .end = start + 50, .compareLap = lap, .compareLogName = log};
    };
    theLogStore.editBookmarks() = {comparing(1100, 1, "a.vdxlog"),
                                   comparing(3100, 0, "a.vdxlog"),
                                   comparing(1300, 1, "other.vdxlog"),
                                   {.start = 3500, .end = 3600},
                                   {.start = 1700, .end = 3100}};
    compareBy(eXAxisMode::Time);
    EXPECT_EQ(bookmarkAt(viewOf(1000, 1), 120), 0);
    EXPECT_EQ(bookmarkAt(viewOf(1000, 1), 320), -1);
    EXPECT_EQ(bookmarkAt(viewOf(1000, 1), 800), -1);
    compareBy(eXAxisMode::Distance);
    EXPECT_EQ(bookmarkAt(viewOf(1000, 1), 110), 3);
    EXPECT_EQ(ePicture(tabOf({}), viewOf(1000, 1)).at(kPlotLeft + 110, 100), (eRgb{51, 68, 51}));
}

}  // namespace
