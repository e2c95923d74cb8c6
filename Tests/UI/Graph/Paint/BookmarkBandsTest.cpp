#include "PaintFixture.h"

#include "Support/Logs/Noise.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/Scale.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kLogTicks = 40000;

/// What lies above and below the plot.
constexpr eRgb kOutside{1, 2, 3};

/// Report, comparison, or the severity of the user's own.
int kindOf(const eBookmark& bookmark)
{
    if (!bookmark.isUserBookmark())
        return 3;
    return bookmark.compareLap != eBookmark::kNoCompareLap ? 4 : static_cast<int>(bookmark.severity);
}

/// Text (edge) and fill colours of a bookmark, dark and light, while no laps are compared.
std::pair<eRgb, eRgb> coloursOf(const eBookmark& bookmark, bool dark)
{
    const int kind = kindOf(bookmark);
    if (kind == 3)
        return {{255, 255, 255}, {64, 64, 80}};
    if (kind == 4)
        return {{70, 70, 70}, {50, 50, 50}};
    if (!dark)
        return {{32, 32, 128}, {224, 240, 240}};
    const std::pair<eRgb, eRgb> bySeverity[] = {
        {{40, 237, 40}, {51, 68, 51}}, {{255, 255, 0}, {84, 84, 51}}, {{255, 0, 0}, {84, 51, 51}}};
    return bySeverity[kind];
}

/// Short bookmarks, some of no length, overlapping and apart, of every kind, in no order; with `someLong`, a few that
/// reach beyond both ends of most views.
std::vector<eBookmark> crowdOfBookmarks(std::uint32_t seed, bool someLong)
{
    std::mt19937 random(seed);
    std::vector<eBookmark> bookmarks;
    for (int i = 0; i < 400; ++i) {
        const int start = std::uniform_int_distribution(0, kLogTicks)(random);
        const int kind = std::uniform_int_distribution(0, 9)(random);
        const int length = kind == 0               ? 0
                           : kind == 1 && someLong ? std::uniform_int_distribution(0, kLogTicks)(random)
                                                   : std::uniform_int_distribution(0, 300)(random);
        eBookmark bookmark{.start = start, .end = std::min(start + length, kLogTicks), .title = "b"};
        bookmark.severity = static_cast<eSeverity>(std::uniform_int_distribution(0, 2)(random));
        const int owner = std::uniform_int_distribution(0, 5)(random);
        if (owner == 0)
            bookmark.owner = 3;
        else if (owner == 1)
            bookmark.compareLap = 2;
        bookmarks.push_back(bookmark);
    }
    // Runs of one kind, which are drawn together, and a run of the same band repeated.
    std::sort(bookmarks.begin() + 100, bookmarks.begin() + 160,
              [](const eBookmark& a, const eBookmark& b) { return a.start < b.start; });
    std::fill(bookmarks.begin() + 200, bookmarks.begin() + 210, bookmarks[200]);
    return bookmarks;
}

/// Each bookmark in view by itself, in the store's order, through the toolkit's plain drawing: a run of bookmarks in
/// view of one kind has its bands filled, and then their dot-dashed edges drawn over them.
void drawOneByOne(wxDC& dc, const eGraphView& view, const wxRect& area, bool dark)
{
    fillRect(dc, area, toColour(dark ? eRgb{25, 25, 25} : eRgb{255, 254, 244}));
    const int axis = scaledAxisAreaWidth();
    const wxDCClipper clip(dc, wxRect(area.x + axis, area.y, area.width - axis, area.height));
    std::vector<eBookmark> inView;
    for (const eBookmark& bookmark : theLogStore.bookmarks()) {
        if (view.tickToPixel(bookmark.end) >= 0 && view.tickToPixel(bookmark.start) < view.plotWidth())
            inView.push_back(bookmark);
    }
    std::vector<wxRect> edges;
    for (std::size_t i = 0; i < inView.size();) {
        const int kind = kindOf(inView[i]);
        const auto colours = coloursOf(inView[i], dark);
        edges.clear();
        for (; i < inView.size() && kindOf(inView[i]) == kind; ++i) {
            const int x = nearPixel(axis + view.tickToPixel(inView[i].start), area);
            const int width = nearPixel(axis + view.tickToPixel(inView[i].end), area) - x;
            fillRect(dc, {x, area.y, width, area.height}, toColour(colours.second));
            edges.emplace_back(x, area.y, 1, area.height);
            edges.emplace_back(x + width, area.y, 1, area.height);
        }
        for (const wxRect& edge : edges)
            drawPatternLines(dc, {&edge, 1}, toColour(colours.first), kDotDashed);
    }
}

wxImage drawn(const eGraphView& view, int density, bool oneByOne, bool dark)
{
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(view.size, density, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(toColour(kOutside)));
        dc.Clear();
        // The plot lies below a strip and above rulers, which are left alone.
        const wxRect area(0, 20, view.size.x, view.size.y - 50);
        if (oneByOne)
            drawOneByOne(dc, view, area, dark);
        else
            paintBookmarks(dc, view, area, kPlotBackground());
    }
    return bitmap.ConvertToImage();
}

/// Those that are neither the plot's background nor what lies outside it.
std::size_t drawnPixels(const wxImage& image, bool dark)
{
    const eRgb background = dark ? eRgb{25, 25, 25} : eRgb{255, 254, 244};
    std::size_t count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const eRgb pixel{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
            count += pixel != background && pixel != kOutside ? 1 : 0;
        }
    }
    return count;
}

class BookmarkBands : public testing::Test {
protected:
    void SetUp() override { addTestLog(kLogTicks); }
    void TearDown() override { setColourScheme(true); }
};

}  // namespace

TEST_F(BookmarkBands, EveryBookmarkInViewIsDrawnInTheStoresOrderAtAnyZoomScrollAndDensity)
{
    for (const auto& [sorted, someLong] : {std::pair{false, true}, {true, true}, {false, false}}) {
        std::vector<eBookmark> bookmarks = crowdOfBookmarks(sorted ? 7 : 8, someLong);
        if (sorted)
            std::ranges::stable_sort(bookmarks, {}, &eBookmark::start);
        for (const auto& [zoom, scroll] :
             {std::pair{1.0 / 512, 0.0}, {1.0 / 64, 0.0}, {0.3, 4000.0}, {4.0, 5000.0}, {4.0, 10000.0}}) {
            const eGraphView view = viewOf(700, zoom, scroll);
            // Bookmarks that end a tick or two either side of the view's left edge, and that begin by its right edge.
            theLogStore.editBookmarks() = bookmarks;
            const int first = view.firstVisibleTick();
            const int last = static_cast<int>(view.pixelToTick(view.plotWidth()));
            for (int tick = -3; tick <= 3; ++tick) {
                theLogStore.addBookmark({.start = first - 90, .end = first + tick, .severity = eSeverity::Warning});
                theLogStore.addBookmark({.start = last + tick, .end = last + tick, .severity = eSeverity::Warning});
            }
            for (const auto& [density, dark] : {std::pair{1, true}, {2, true}, {1, false}}) {
                setColourScheme(dark);
                SCOPED_TRACE(testing::Message()
                             << "sorted " << sorted << ", long " << someLong << ", zoom " << zoom << ", scroll "
                             << scroll << ", density " << density << ", dark " << dark);
                const wxImage expected = drawn(view, density, true, dark);
                const wxImage painted = drawn(view, density, false, dark);
                EXPECT_TRUE(std::equal(painted.GetData(),
                                       painted.GetData() + 3 * painted.GetWidth() * painted.GetHeight(),
                                       expected.GetData()));
                EXPECT_GT(drawnPixels(painted, dark), 1000U);
            }
        }
    }
}
