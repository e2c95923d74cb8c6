#include "UI/Graph/Paint/Overlays.h"

#include "Engine/Base/Text.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/KeptPictures.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Theme/DirectFill.h"
#include "UI/Theme/Scale.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

namespace {

constexpr eSchemeColour kCursor{{220, 220, 220}, {32, 32, 128}};
constexpr eSchemeColour kSelection{{38, 78, 120}, {224, 240, 240}};

struct eBookmarkColours {
    eSchemeColour text;
    eSchemeColour fill;
};

constexpr eBookmarkColours kOfReport{{{255, 255, 255}, {255, 255, 255}}, {{64, 64, 80}, {64, 64, 80}}};
constexpr eBookmarkColours kOfOtherComparison{{{70, 70, 70}, {70, 70, 70}}, {{50, 50, 50}, {50, 50, 50}}};
constexpr eBookmarkColours kInformation{{{40, 237, 40}, {32, 32, 128}}, {{51, 68, 51}, {224, 240, 240}}};
constexpr eBookmarkColours kWarning{{{255, 255, 0}, {32, 32, 128}}, {{84, 84, 51}, {224, 240, 240}}};
constexpr eBookmarkColours kError{{{255, 0, 0}, {32, 32, 128}}, {{84, 51, 51}, {224, 240, 240}}};

constexpr std::size_t kLongestWholeText = 10;
constexpr std::size_t kShortenedText = 7;
constexpr int kHitTolerance = 5;

// At a text scale of 1; they grow with the text, so that a label reads the same at every scale.
constexpr int kLabelIndent = 5;
constexpr int kLapDotSize = 4;
constexpr int kLabelGap = 4;  ///< between neighbouring labels
constexpr int kTitleGap = 2;  ///< between a label's title and its text

int labelIndent()
{
    return scaledX(kLabelIndent);
}

int lapDotSize()
{
    return scaledX(kLapDotSize);
}

int labelGap()
{
    return scaledX(kLabelGap);
}

int titleGap()
{
    return scaledX(kTitleGap);
}

/// In pixels from the plot's left edge.
struct ePlacedBookmark {
    int index = 0;
    double left = 0;
    double right = 0;
};

bool liesIn(const eBookmark& bookmark, int lap)
{
    return bookmark.start >= theLogStore.laps[lap].startTick && bookmark.end <= theLogStore.laps[lap].endTick;
}

bool refersTo(const eBookmark& bookmark, int lap)
{
    const int file = theLogStore.laps[lap].fileIndex;
    return bookmark.compareLap == theLogStore.lapNumberOfLap(lap) && file < theLogStore.fileCount() &&
           bookmark.compareLogName == theLogStore.loadedFiles[file].fileName();
}

bool belongsTo(const eLapComparison& comparison, int index)
{
    const eBookmark& bookmark = theLogStore.bookmarks()[index];
    const bool inBaseLap = liesIn(bookmark, comparison.baseLap);
    const bool inComparedLap = liesIn(bookmark, comparison.comparedLap);
    if (bookmark.compareLap == eBookmark::kNoCompareLap)
        return inBaseLap || inComparedLap;

    // A pair is drawn once, from the base lap.
    return (inBaseLap && refersTo(bookmark, comparison.comparedLap)) ||
           (inComparedLap && refersTo(bookmark, comparison.baseLap) && theLogStore.findPairedBookmark(index) < 0);
}

/// The bookmarks by their starts, so that those in view are found by a search rather than a walk through all.
struct eStartOrder {
    std::vector<int> indexes;  ///< into the bookmarks, by start; empty where the bookmarks already lie in that order
    std::vector<int> reach;    ///< at each place of that order, the latest end of the bookmarks up to it
};

/// Kept for the bookmarks' revision.
const eStartOrder& startOrder()
{
    static std::optional<std::uint64_t> keptFor;
    static eStartOrder kept;
    if (keptFor == theLogStore.bookmarkRevision())
        return kept;
    keptFor = theLogStore.bookmarkRevision();
    const std::vector<eBookmark>& bookmarks = theLogStore.bookmarks();
    kept.indexes.clear();
    if (!std::ranges::is_sorted(bookmarks, {}, &eBookmark::start)) {
        kept.indexes.resize(bookmarks.size());
        std::iota(kept.indexes.begin(), kept.indexes.end(), 0);
        std::ranges::stable_sort(kept.indexes, {}, [&](int index) { return bookmarks[index].start; });
    }
    kept.reach.resize(bookmarks.size());
    int reach = std::numeric_limits<int>::min();
    for (std::size_t place = 0; place < bookmarks.size(); ++place) {
        reach = std::max(reach, bookmarks[kept.indexes.empty() ? place : kept.indexes[place]].end);
        kept.reach[place] = reach;
    }
    return kept;
}

/// Into `placed`, whose room is kept: a view of thousands of bookmarks would otherwise take fresh memory from the
/// system at every repaint.
void findBookmarksInView(const eGraphView& view, std::vector<ePlacedBookmark>& placed)
{
    const double first = view.firstVisibleTick();
    const double unitsPerPosition = view.comparison.byDistance ? kMillimetresPerAxisUnit : 1;
    // A division by one changes nothing, and it is the slowest step of the loop.
    const auto xOf = [&](std::int64_t place) {
        const double position =
            unitsPerPosition == 1 ? static_cast<double>(place) : static_cast<double>(place) / unitsPerPosition;
        return view.zoom * (position - first);
    };
    const auto isInView = [&](double left, double right) { return right >= 0 && left < view.plotWidth(); };

    placed.clear();
    const std::vector<eBookmark>& bookmarks = theLogStore.bookmarks();
    if (view.comparison.active) {
        for (int index = 0; index < std::ssize(bookmarks); ++index) {
            if (!belongsTo(view.comparison, index))
                continue;
            const eLapRange range = toLapRelativeRange(bookmarks[index].start, bookmarks[index].end);
            if (const double left = xOf(range.start), right = xOf(range.end); isInView(left, right))
                placed.push_back({index, left, right});
        }
        return;
    }

    // Those that end before the view, and those that begin a tick or more beyond it, are not looked at.
    const eStartOrder& order = startOrder();
    const auto indexAt = [&](std::size_t place) {
        return order.indexes.empty() ? static_cast<int>(place) : order.indexes[place];
    };
    const auto from = static_cast<std::size_t>(
        std::ranges::partition_point(order.reach, [&](int end) { return end < first; }) - order.reach.begin());
    const double last = first + view.plotWidth() / view.zoom + 1;
    // The first place whose bookmark begins beyond them.
    std::size_t until = bookmarks.size();
    for (std::size_t lower = from; lower < until;) {
        const std::size_t middle = lower + (until - lower) / 2;
        if (bookmarks[indexAt(middle)].start <= last)
            lower = middle + 1;
        else
            until = middle;
    }
    for (std::size_t place = from; place < until; ++place) {
        const int index = indexAt(place);
        if (const double left = xOf(bookmarks[index].start), right = xOf(bookmarks[index].end); isInView(left, right))
            placed.push_back({index, left, right});
    }
    // They are painted in the order of the store.
    if (!order.indexes.empty())
        std::ranges::sort(placed, {}, &ePlacedBookmark::index);
}

/// `findBookmarksInView`, kept for the last view: the bands and the labels of a repaint share it.
const std::vector<ePlacedBookmark>& bookmarksInView(const eGraphView& view)
{
    struct eKey {
        std::uint64_t bookmarks = 0;
        std::uint64_t laps = 0;
        int first = 0;
        int width = 0;
        double zoom = 0;
        eLapComparison comparison;

        bool operator==(const eKey&) const = default;
    };
    static std::optional<eKey> keptFor;
    static std::vector<ePlacedBookmark> kept;
    const eKey key{theLogStore.bookmarkRevision(),
                   theLogStore.laps.revision(),
                   view.firstVisibleTick(),
                   view.plotWidth(),
                   view.zoom,
                   view.comparison};
    if (keptFor != key) {
        findBookmarksInView(view, kept);
        keptFor = key;
    }
    return kept;
}

const eBookmarkColours& coloursOf(const eBookmark& bookmark, const eGraphView& view)
{
    if (!bookmark.isUserBookmark())
        return kOfReport;
    if (bookmark.compareLap != eBookmark::kNoCompareLap && !view.comparison.active)
        return kOfOtherComparison;
    if (bookmark.severity == eSeverity::Information)
        return kInformation;
    return bookmark.severity == eSeverity::Warning ? kWarning : kError;
}

bool hasLapDot(const eGraphView& view, const eBookmark& bookmark)
{
    return view.comparison.active && bookmark.compareLap == eBookmark::kNoCompareLap;
}

/// What the label writes after the title.
wxString shortText(const eBookmark& bookmark)
{
    const wxString& text = bookmark.text;
    return text.length() > kLongestWholeText ? text.Left(kShortenedText) + "..." : text;
}

eBookmarkLabel labelOf(const eGraphView& view, const eBookmark& bookmark)
{
    eBookmarkLabel label{elidedEnd(bookmark.title), shortText(bookmark), coloursOf(bookmark, view).text(),
                         std::nullopt};
    if (hasLapDot(view, bookmark)) {
        const bool inBaseLap = theLogStore.lapIndexAt(bookmark.start) == view.comparison.baseLap;
        label.lapDot = inBaseLap ? kBaseLapMark() : kComparedLapMark();
    }
    return label;
}

int labelWidth(wxDC& dc, const eBookmarkLabel& label)
{
    const wxFont font = graphScaleFont();
    dc.SetFont(font.Bold());
    const int title = textExtent(dc, label.title).x + titleGap();
    dc.SetFont(font);
    return (label.lapDot ? lapDotSize() : 0) + title + textExtent(dc, label.text).x;
}

/// The label within `room` pixels from its point: whole where it fits, else its text shortened with "…", or where
/// not even that fits after the title, the title and what it can hold of the text, in bold, with "…". Its title is
/// empty where not even a letter fits.
eBookmarkLabel fittedLabel(wxDC& dc, eBookmarkLabel label, int room)
{
    if (labelWidth(dc, label) <= room)
        return label;
    room -= label.lapDot ? lapDotSize() : 0;
    const wxFont font = graphScaleFont();
    dc.SetFont(font.Bold());
    const int title = textExtent(dc, label.title).x + titleGap();
    if (title < room && !label.text.empty()) {
        dc.SetFont(font);
        if (wxString text = shortenedToFit(dc, label.text, room - title); !text.empty()) {
            label.text = std::move(text);
            return label;
        }
        dc.SetFont(font.Bold());
    }
    label.title = shortenedToFit(dc, label.text.empty() ? label.title : label.title + " " + label.text, room);
    label.text.clear();
    // An ellipsis alone tells nothing.
    if (label.title.length() < 2)
        label.title.clear();
    return label;
}

/// A colour in a key, as three characters.
void appendColour(wxString& key, const wxColour& colour)
{
    for (const unsigned char channel : {colour.Red(), colour.Green(), colour.Blue()})
        key += wxUniChar(0x100 + channel);
}

/// The label's kept picture, drawn now where there is none; none where the context's pixels cannot be written
/// straight.
const eKeptPictures::ePicture* keptLabel(wxDC& dc, const eBookmarkLabel& label)
{
    static eKeptPictures kept;
    // Each text after its length, so that no two labels share a key.
    wxString key;
    key.reserve(label.title.length() + label.text.length() + 16);
    key << label.title.length() << '\x1f' << label.title << label.text.length() << '\x1f' << label.text;
    appendColour(key, label.colour);
    if (label.lapDot)
        appendColour(key, *label.lapDot);
    const auto reach = [&label](wxDC& on) {
        on.SetFont(graphScaleFont().Bold());
        const int height = on.GetCharHeight();
        return wxRect(-lapDotSize() / 2, 0, lapDotSize() / 2 + labelWidth(on, label), height);
    };
    const auto drawing = [&label](wxDC& on, wxPoint point) { writeBookmarkLabel(on, label, point); };
    return kept.find(dc, graphScaleFont(), key, reach, drawing);
}

/// From the first pixel offset up to the second, right of an axis area of that width.
wxRect bandOf(double left, double right, const wxRect& area, int axisAreaWidth = scaledAxisAreaWidth())
{
    const int x = nearPixel(axisAreaWidth + left, area);
    return {x, area.y, nearPixel(axisAreaWidth + right, area) - x, area.height};
}

std::array<wxRect, 2> edgesOf(const wxRect& band)
{
    return {wxRect(band.x, band.y, 1, band.height), wxRect(band.x + band.width, band.y, 1, band.height)};
}

wxRect withoutAxisArea(wxRect area)
{
    area.x += scaledAxisAreaWidth();
    area.width -= scaledAxisAreaWidth();
    return area;
}

/// Runs of bookmarks one after the other with the same colours, which are drawn together: their bands first, then
/// their edges. `draw` takes the colours and the bands of a run.
template <typename Draw>
void forEachRunOfColours(const eGraphView& view, const wxRect& area, std::span<const ePlacedBookmark> bookmarks,
                         Draw draw)
{
    static std::vector<wxRect> bands;
    bands.clear();
    const int axisAreaWidth = scaledAxisAreaWidth();
    const eBookmarkColours* runColours = nullptr;
    for (const ePlacedBookmark& placed : bookmarks) {
        const eBookmarkColours& colours = coloursOf(theLogStore.bookmarks()[placed.index], view);
        if (&colours != runColours && runColours) {
            draw(*runColours, std::span<const wxRect>(bands));
            bands.clear();
        }
        runColours = &colours;
        bands.push_back(bandOf(placed.left, placed.right, area, axisAreaWidth));
    }
    if (runColours)
        draw(*runColours, std::span<const wxRect>(bands));
}

/// Everything that the bands and their edges cover spans the area's height, so each of its rows is one of two: one
/// that the dot-dashed edges draw on, and one that they leave alone. Both are made once, column by column, and the
/// area is written row by row: with thousands of bookmarks in view, it costs as little as the background alone.
bool paintBandsInRows(wxDC& dc, const eGraphView& view, const wxRect& area, const wxColour& background,
                      std::span<const ePlacedBookmark> bookmarks)
{
    if (area.IsEmpty() || background.Alpha() != wxALPHA_OPAQUE)
        return false;
    // Kept with their room, as the bookmarks in view are.
    static std::vector<std::uint32_t> plain;
    static std::vector<std::uint32_t> patterned;
    plain.assign(static_cast<std::size_t>(area.width), eDirectFill::pixelOf(toRgb(background)));
    patterned.assign(plain.begin(), plain.end());
    // Bands and edges are drawn right of the axis area only.
    const wxRect inside = withoutAxisArea(area);
    const int firstColumn = std::max(inside.x, area.x) - area.x;
    const int endColumn = std::min(inside.x + inside.width, area.x + area.width) - area.x;
    const auto paintColumns = [&](int from, int to, std::uint32_t colour, bool inBothRows) {
        for (int column = std::max(from - area.x, firstColumn); column < std::min(to - area.x, endColumn); ++column) {
            patterned[column] = colour;
            if (inBothRows)
                plain[column] = colour;
        }
    };
    forEachRunOfColours(view, area, bookmarks, [&](const eBookmarkColours& colours, std::span<const wxRect> bands) {
        const std::uint32_t fill = eDirectFill::pixelOf(toRgb(colours.fill()));
        for (const wxRect& band : bands)
            paintColumns(band.x, band.x + band.width, fill, true);
        const std::uint32_t text = eDirectFill::pixelOf(toRgb(colours.text()));
        for (const wxRect& band : bands) {
            for (const wxRect& edge : edgesOf(band))
                paintColumns(edge.x, edge.x + 1, text, false);
        }
    });
    return fillRowsOfTwoKinds(dc, area, plain, patterned, kDotDashed);
}

/// The same through the toolkit, over the background.
void paintBandsOneByOne(wxDC& dc, const eGraphView& view, const wxRect& area,
                        std::span<const ePlacedBookmark> bookmarks)
{
    const wxDCClipper clip(dc, withoutAxisArea(area));
    std::vector<ePixelRect> fills;
    std::vector<wxRect> edges;
    forEachRunOfColours(view, area, bookmarks, [&](const eBookmarkColours& colours, std::span<const wxRect> bands) {
        fills.clear();
        edges.clear();
        wxRect lastBand;
        for (const wxRect& band : bands) {
            // A band that another has just drawn is not drawn again.
            if (band == std::exchange(lastBand, band) && !fills.empty())
                continue;
            // Thousands of bands that touch, zoomed out, are one wide area, far cheaper to fill than each of them.
            if (ePixelRect* last = fills.empty() ? nullptr : &fills.back();
                last && band.x >= last->x && band.x <= last->x + last->width)
                last->width = std::max(last->width, band.x + band.width - last->x);
            else
                fills.push_back({band.x, band.y, band.width, band.height});
            // An edge that one of the last band's lies on is drawn once: thousands of narrow bands share their pixels.
            for (const wxRect& edge : edgesOf(band)) {
                const auto recent = edges.end() - std::min<std::ptrdiff_t>(std::ssize(edges), 2);
                if (std::find(recent, edges.end(), edge) == edges.end())
                    edges.push_back(edge);
            }
        }
        fillRects(dc, fills, {}, colours.fill());
        // Edges that lie on each other or side by side are drawn once, as one line.
        drawPatternLines(dc, edges, colours.text(), kDotDashed);
    });
}

}  // namespace

void paintCursorLine(wxDC& dc, const eGraphView& view, const wxRect& area)
{
    if (!view.cursorInSight())
        return;
    fillRect(dc, {scaledAxisAreaWidth() + view.shownCursorPixel(), area.y, 1, area.height}, kCursor());
}

void paintSelectionBand(wxDC& dc, const eGraphView& view, const wxRect& area)
{
    if (!view.selection)
        return;
    const auto [start, end] = std::minmax(view.selection->start, view.selection->end);
    const wxRect band = bandOf(view.tickToPixel(start), view.tickToPixel(end), area);
    const wxDCClipper clip(dc, withoutAxisArea(area));
    fillRect(dc, band, kSelection());
    for (const wxRect& edge : edgesOf(band))
        fillRect(dc, edge, kCursor());
}

void paintBookmarks(wxDC& dc, const eGraphView& view, const wxRect& area, const wxColour& background)
{
    const std::vector<ePlacedBookmark>& bookmarks = bookmarksInView(view);
    if (bookmarks.empty() || !paintBandsInRows(dc, view, area, background, bookmarks)) {
        fillRect(dc, area, background);
        paintBandsOneByOne(dc, view, area, bookmarks);
    }
}

void paintBookmarkLabels(wxDC& dc, const eGraphView& view, const wxRect& band, const wxRect& sight)
{
    const int rowHeight = bookmarkLabelRowHeight();
    // The rows in sight, from the lowest up; a row that the view would cut is left out.
    std::vector<int> rowTops;
    for (int top = band.GetBottom() + 1 - rowHeight; top >= band.y; top -= rowHeight) {
        if (top >= sight.y && top + rowHeight <= sight.GetBottom() + 1)
            rowTops.push_back(top);
    }
    const wxRect area = withoutAxisArea(band).Intersect(sight);
    if (rowTops.empty() || area.IsEmpty())
        return;
    const std::vector<ePlacedBookmark>& bookmarks = bookmarksInView(view);
    const wxDCClipper clip(dc, area);

    // From left to right, a label that would lie on one before it goes up a row; one for which no row is free is
    // left out. A bookmark that begins left of the plot has its label at the plot's left edge, and a label that
    // would reach the right edge is shortened to end short of it.
    // Kept with their room, as the bookmarks in view are.
    static std::vector<int> lefts;
    static std::vector<std::size_t> order;
    lefts.clear();
    const int axisAreaWidth = scaledAxisAreaWidth();
    const int indent = labelIndent();
    for (const ePlacedBookmark& placed : bookmarks)
        lefts.push_back(std::max(nearPixel(axisAreaWidth + placed.left, band), area.x) + indent);
    order.resize(bookmarks.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Bookmarks are mostly kept in the order of time, and then already lie in order.
    if (!std::ranges::is_sorted(lefts))
        std::ranges::stable_sort(order, {}, [&](std::size_t i) { return lefts[i]; });
    std::vector<int> rowEnds(rowTops.size(), std::numeric_limits<int>::min());
    const int gap = labelGap();
    const int right = area.GetRight() + 1 - gap;
    // Zoomed out, a crowd of bookmarks shares a few labels, and one after another they are mostly the same.
    struct eFound {
        eBookmarkLabel label;
        const eKeptPictures::ePicture* picture = nullptr;
    };
    std::optional<eFound> found;
    for (std::size_t turn = 0; turn < order.size(); ++turn) {
        const std::size_t i = order[turn];
        const int x = lefts[i];
        // The rest lie as far right at least.
        if (x >= right)
            break;
        const eBookmark& bookmark = theLogStore.bookmarks()[bookmarks[i].index];
        // The dot that tells the lap hangs left of the label's point.
        const int start = x - (hasLapDot(view, bookmark) ? lapDotSize() / 2 : 0);
        const auto row = std::ranges::find_if(rowEnds, [start](int end) { return end <= start; });
        if (row == rowEnds.end()) {
            // Nor is one free for those that begin before the first row ends: they are passed over at once.
            const int freed = std::ranges::min(rowEnds);
            const auto next = std::partition_point(order.begin() + static_cast<std::ptrdiff_t>(turn) + 1, order.end(),
                                                   [&](std::size_t later) { return lefts[later] < freed; });
            turn = static_cast<std::size_t>(next - order.begin()) - 1;
            continue;
        }
        const wxPoint at(x, rowTops[static_cast<std::size_t>(row - rowEnds.begin())]);
        eBookmarkLabel label = labelOf(view, bookmark);
        if (!found || found->label != label)
            found = eFound{label, keptLabel(dc, label)};
        // Most labels fit, and their kept pictures know their widths.
        if (const eKeptPictures::ePicture* picture = found->picture;
            picture && picture->reach.GetRight() + 1 <= right - x) {
            eKeptPictures::lay(dc, *picture, at);
            *row = x + picture->reach.GetRight() + 1 + gap;
            continue;
        }
        label = fittedLabel(dc, label, right - x);
        // Keeping the picture of the label as fitted may forget the one found.
        found.reset();
        if (!label.title.empty())
            *row = x + layBookmarkLabel(dc, label, at) + gap;
    }
    dc.SetFont(graphScaleFont());
}

void writeBookmarkLabel(wxDC& dc, const eBookmarkLabel& label, wxPoint at)
{
    if (label.lapDot) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*label.lapDot);
        const int dot = lapDotSize();
        dc.DrawEllipse(at.x - dot / 2, at.y + dot, dot, dot);
        at.x += dot;
    }
    const wxFont font = graphScaleFont();
    useText(dc, font.Bold(), label.colour);
    dc.DrawText(label.title, at);
    at.x += textExtent(dc, label.title).x + titleGap();
    dc.SetFont(font);
    dc.DrawText(label.text, at);
}

int layBookmarkLabel(wxDC& dc, const eBookmarkLabel& label, wxPoint at)
{
    if (const eKeptPictures::ePicture* picture = keptLabel(dc, label)) {
        eKeptPictures::lay(dc, *picture, at);
        return picture->reach.GetRight() + 1;
    }
    writeBookmarkLabel(dc, label, at);
    return labelWidth(dc, label);
}

int bookmarkAt(const eGraphView& view, int x)
{
    if (!view.hasPlot() || x <= 0)
        return -1;
    const std::vector<ePlacedBookmark>& bookmarks = bookmarksInView(view);
    const auto hit = std::find_if(bookmarks.rbegin(), bookmarks.rend(), [x](const ePlacedBookmark& placed) {
        const double left = std::floor(placed.left);
        return x >= left && x < std::max(placed.right, left + kHitTolerance);
    });
    return hit == bookmarks.rend() ? -1 : hit->index;
}
