// What is written on a graph keeps clear of its traces: the bookmarks' labels and the numbers of a right-hand scale,
// at any size of the canvas and of the text, for labels of any length.

#include "PaintFixture.h"

#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/Noise.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Theme/Scale.h"

#include <map>
#include <random>

namespace {

constexpr int kLogTicks = 40000;

/// Titles and texts as engineers write them: short, long, none, and beyond ASCII.
const std::pair<const char*, const char*> kLabelTexts[] = {
    {"Turn 1", "Compare the braking point with qualifying"},
    {"Throttle", "Check how early the driver is back on it"},
    {"Kerb", "short"},
    {"Lift", ""},
    {"A title much longer than any graph log is wide at large text, written out in full", "and a text"},
    {"Ölwechsel", "Bremspunkt prüfen"},
};

/// Each channel sweeps its whole range over and over, so that its trace reaches the top and the foot of its plot.
class ClearOfTraces : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.speed", .unit = "km/h"},
                         {.name = "ecu.rpm", .unit = "rpm"},
                         {.name = "ecu.tps", .unit = "%"},
                         {.name = "ecu.brake", .unit = "bar"},
                         {.name = "ecu.gear"}});
        addTestLog(kLogTicks);
        const auto sweep = [](double period, double amplitude) {
            return [=](double t) { return amplitude * (0.5 + 0.5 * std::sin(t * 6.283 / period)); };
        };
        fillChannelWith("ecu.speed", 50, sweep(7, 250));
        fillChannelWith("ecu.rpm", 50, [](double t) { return 4000 + 3000 * smoothNoise(2, t); });
        fillChannelWith("ecu.tps", 50, sweep(3, 100));
        fillChannelWith("ecu.brake", 50, sweep(2.3, 80));
        fillChannelWith("ecu.gear", 10, [](double t) { return 1 + static_cast<int>(t / 4) % 6; });
        addTestLaps({5000, 20000, 35000});
    }

    void TearDown() override { useTextScale(96); }
};

const char* const kChannels[] = {"ecu.speed", "ecu.rpm", "ecu.tps", "ecu.brake", "ecu.gear"};

eRgb colourOf(const wxString& name)
{
    return theGraphPalette.colour(theLogMap.channel(testChannelId(name)).colourIndex);
}

/// One to four graphs of one to three channels, of any heights. Channels of different units have an axis each, so
/// that the second stands at the right.
eGraphTab randomTab(std::mt19937& random)
{
    std::vector<std::vector<wxString>> graphs(std::uniform_int_distribution(1, 4)(random));
    for (std::vector<wxString>& names : graphs) {
        std::vector<wxString> all(std::begin(kChannels), std::end(kChannels));
        std::ranges::shuffle(all, random);
        names.assign(all.begin(), all.begin() + std::uniform_int_distribution(1, 3)(random));
    }
    eGraphTab tab = tabOf(graphs);
    for (eGraph& graph : tab.graphs)
        graph.height = std::uniform_real_distribution(0.1, 1.0)(random);
    tab.normalizeHeights();
    return tab;
}

void addRandomBookmarks(std::mt19937& random, const eGraphView& view)
{
    std::vector<eBookmark> bookmarks;
    const int first = view.firstVisibleTick();
    const int last = view.lastVisibleTick();
    for (int i = std::uniform_int_distribution(1, 6)(random); i > 0; --i) {
        const auto& [title, text] = kLabelTexts[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
        const int start = std::uniform_int_distribution(first - (last - first) / 4, last)(random);
        const int length = std::uniform_int_distribution(0, (last - first) / 3)(random);
        bookmarks.push_back({.start = std::max(start, 0),
                             .end = std::max(start + length, 0),
                             .title = wxString::FromUTF8(title),
                             .text = wxString::FromUTF8(text),
                             .severity = static_cast<eSeverity>(std::uniform_int_distribution(0, 2)(random))});
    }
    theLogStore.editBookmarks() = bookmarks;
}

/// The smallest rectangle that holds every pixel in which the pictures differ.
wxRect differences(const ePicture& one, const ePicture& other, wxSize size)
{
    wxRect extent;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (one.at(x, y) != other.at(x, y))
                extent.Union({x, y, 1, 1});
        }
    }
    return extent;
}

struct eTally {
    int labels = 0;
    int cases = 0;
    int rightScales = 0;
};

/// A case's graphs, drawn with and without the labels.
class eCase {
public:
    eCase(const eGraphTab& tab, const eGraphView& view) : m_tab(tab), m_view(view)
    {
        layoutGraphs(m_tab, m_view);
        for (const eGraph& graph : tab.graphs) {
            for (const eGraphChannel& channel : graph.allChannels())
                m_traceColours.push_back(colourOf(channel.ref.name));
        }
        for (int graph = 0; graph < m_tab.graphCount(); ++graph) {
            for (const wxRect& panel : legendPanels(m_tab, m_view, graph))
                m_panels.push_back(panel);
        }
    }

    [[nodiscard]] bool isTrace(int x, int y, const ePicture& picture) const
    {
        return std::ranges::find(m_traceColours, picture.at(x, y)) != m_traceColours.end();
    }

    [[nodiscard]] bool inPanel(int x, int y) const
    {
        return std::ranges::any_of(m_panels, [&](const wxRect& panel) { return panel.Contains(x, y); });
    }

    /// Each bookmark's label, drawn alone, covers no trace and no legend, and keeps clear of the plot's edges: one
    /// too long for the room is shortened rather than cut.
    void checkLabels(const std::string& where, eTally& tally) const
    {
        const std::vector<eBookmark> bookmarks = theLogStore.bookmarks();
        std::vector<eBookmark> blank = bookmarks;
        for (eBookmark& bookmark : blank)
            bookmark.title = bookmark.text = "";
        theLogStore.editBookmarks() = blank;
        const ePicture unlabelled(m_tab, m_view);
        const wxRect sight = graphsArea(m_view);
        for (std::size_t i = 0; i < bookmarks.size(); ++i) {
            std::vector<eBookmark> one = blank;
            one[i] = bookmarks[i];
            theLogStore.editBookmarks() = one;
            const wxRect label = differences(ePicture(m_tab, m_view), unlabelled, m_view.size);
            if (label.IsEmpty())
                continue;
            ++tally.labels;
            const std::string which = where + ", label \"" + toUtf8(bookmarks[i].title) + "\"";
            EXPECT_TRUE(sight.Contains(label)) << which;
            EXPECT_GT(label.x, scaledAxisAreaWidth()) << which << " is cut at the plot's left edge";
            EXPECT_LT(label.GetRight(), m_view.size.x - 1) << which << " is cut at the plot's right edge";
            for (const wxRect& panel : m_panels)
                EXPECT_FALSE(label.Intersects(panel)) << which << " lies on a legend";
            int covered = 0;
            for (int y = label.y; y <= label.GetBottom(); ++y) {
                for (int x = label.x; x <= label.GetRight(); ++x)
                    covered += isTrace(x, y, unlabelled) ? 1 : 0;
            }
            EXPECT_EQ(covered, 0) << which << " at " << label.x << "," << label.y << " " << label.width << "x"
                                  << label.height << " lies on the traces";
        }
        theLogStore.editBookmarks() = bookmarks;

        // All of them together: a label stacked in a higher row covers no trace either.
        const ePicture labelled(m_tab, m_view);
        int covered = 0;
        for (int y = 0; y < m_view.size.y; ++y) {
            for (int x = 0; x < m_view.size.x; ++x)
                covered += labelled.at(x, y) != unlabelled.at(x, y) && isTrace(x, y, unlabelled) ? 1 : 0;
        }
        EXPECT_EQ(covered, 0) << where << ": the labels together lie on the traces";
    }

    /// Painted together, the labels keep apart as they read: a quarter of a line between neighbours in a row, and
    /// an eighth between a title and its text, at any text scale.
    void checkGaps(const std::string& where) const
    {
        eRecordingDC dc(m_view.size);
        paintBookmarkLabels(dc, m_view, bookmarkLabelBand(m_tab, m_view), graphsArea(m_view));
        // Each label writes its title and then its text, which may be empty.
        const std::vector<eDrawnText>& texts = dc.drawnTexts();
        ASSERT_EQ(texts.size() % 2, 0U) << where;
        const int line = scaleLineHeight();
        std::map<int, std::vector<wxRect>> rows;
        for (std::size_t i = 0; i < texts.size(); i += 2) {
            const eDrawnText& title = texts[i];
            const eDrawnText& text = texts[i + 1];
            if (!text.text.empty())
                EXPECT_GE(text.rect.x - title.rect.GetRight() - 1, line / 8)
                    << where << ": \"" << title.text << "\" runs into \"" << text.text << "\"";
            rows[title.rect.y].push_back(text.text.empty() ? title.rect : wxRect(title.rect).Union(text.rect));
        }
        for (auto& [top, labels] : rows) {
            std::ranges::sort(labels, {}, &wxRect::x);
            for (std::size_t i = 1; i < labels.size(); ++i)
                EXPECT_GE(labels[i].x - labels[i - 1].GetRight() - 1, line / 4)
                    << where << ": labels at " << labels[i - 1].x << " and " << labels[i].x << " run together";
        }
    }

    /// No trace is drawn from where the numbers of a right-hand scale begin to the graph's right edge.
    void checkRightScales(const std::string& where, eTally& tally) const
    {
        const ePicture picture(m_tab, m_view);
        wxBitmap pixel(1, 1);
        wxMemoryDC measure(pixel);
        const wxRect sight = graphsArea(m_view);
        for (int graph = 0; graph < m_tab.graphCount(); ++graph) {
            const wxRect numbers = rightScaleExtent(measure, m_tab, m_view, graph);
            const wxRect rows = graphRect(m_tab, m_view, graph).Intersect(sight);
            if (numbers.IsEmpty() || rows.IsEmpty())
                continue;
            ++tally.rightScales;
            int crossed = 0;
            for (int y = rows.y; y <= rows.GetBottom(); ++y) {
                for (int x = numbers.x; x < m_view.size.x; ++x)
                    crossed += isTrace(x, y, picture) && !inPanel(x, y) ? 1 : 0;
            }
            EXPECT_EQ(crossed, 0) << where << ", graph " << graph << ": traces cross the right-hand scale's numbers";
        }
    }

private:
    eGraphTab m_tab;
    eGraphView m_view;
    std::vector<eRgb> m_traceColours;
    std::vector<wxRect> m_panels;
};

TEST_F(ClearOfTraces, BookmarkLabelsAndRightHandScalesAtAnySizeAndTextScale)
{
    std::mt19937 random(20261229);
    eTally tally;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (int i = 0; i < 30; ++i) {
            const eGraphTab tab = randomTab(random);
            const wxSize size(std::uniform_int_distribution(250, 1300)(random),
                              std::uniform_int_distribution(130, 650)(random));
            // From the whole log down to a few seconds, anywhere in it.
            const double zoom = size.x / std::uniform_real_distribution(1500.0, 1.0 * kLogTicks)(random);
            eGraphView view = eGraphView::of(size, zoom, std::uniform_real_distribution(0.0, 10000.0)(random));
            view.graphsOffset = std::uniform_int_distribution(0, 2)(random) == 0 ? 100000 : 0;
            addRandomBookmarks(random, view);

            const std::string where =
                wxString::Format("dpi %d, %dx%d, %d graphs, zoom %g", dpi, size.x, size.y, tab.graphCount(), zoom)
                    .ToStdString();
            const eCase shown(tab, view);
            shown.checkLabels(where, tally);
            shown.checkGaps(where);
            shown.checkRightScales(where, tally);
            ++tally.cases;
            if (i < 3)
                ePicture(tab, view).save(wxString::Format("clear-of-traces-%d-%d", dpi, i));
        }
    }
    // The checks saw labels and right-hand scales in many of the cases.
    EXPECT_GT(tally.labels, tally.cases);
    EXPECT_GT(tally.rightScales, tally.cases / 2);
}

}  // namespace
