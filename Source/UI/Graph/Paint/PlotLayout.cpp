#include "UI/Graph/Paint/PlotLayout.h"

#include "Engine/Base/Options.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Channels/ParamList.h"
#include "Engine/Graph/GraphContent.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/Ruler.h"
#include "UI/Graph/Paint/ValueScale.h"
#include "UI/Theme/Scale.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

constexpr int kStripHeight = 18;
constexpr int kLeastLegendWidth = 150;
constexpr int kLegendPadding = 3;
constexpr int kLeastClearLegendWidth = 100;  ///< narrower than that, the panel may reach over the right-hand scale
constexpr int kLegendRows = 2;
constexpr int kBorders = 2;         ///< a span holds the graph's rectangle and its separating lines
constexpr int kMostScaleLines = 6;  ///< a graph asks for no more room for its scale's numbers than that many lines
constexpr int kSearchSteps = 8;     ///< in a line
/// A graph this many times as high as its legend's band shows its traces under the band's translucent panel.
constexpr int kBandsWithoutInset = 6;
/// Bookmark labels that would lie on one another are stacked in up to so many rows, where each row beyond the first
/// takes no more than this share of the last graph's height.
constexpr int kLabelRows = 3;
constexpr int kLabelBandShare = 4;

/// The first graph's legend stands a little lower, below the strip's edge.
int legendTopPadding(int graph)
{
    return graph == 0 && theLogStore.lapCount() > 0 ? kLegendPadding : 0;
}

/// Where the plot begins below a band that high: its upper margin reaches under the band, but for the room of a
/// trace's line at the highest value.
int insetBelow(int band)
{
    return std::max(band - valueMargin() / 2, 0);
}

/// How far below the top of a graph that high its plot would begin below a band that high, were there room for it: from
/// a few bands high down, all of the band but the plot's margin; above that less and less, so that the traces do not
/// jump as the graph grows.
int wantedInset(int band, int height)
{
    return std::clamp((kBandsWithoutInset * band - height) / 2, 0, insetBelow(band));
}

/// The traces keep half of the graph however many rows the band has, and two numbers of the scale.
int keptInset(int wanted, int height, int numbers)
{
    return std::clamp(std::min(wanted, height - numbers), 0, height / 2);
}

/// The panel's width before it keeps clear of a right-hand scale.
int legendWidthOf(const eGraphView& view)
{
    const int width = scaledX(theOptions.channelBoxWidth);
    return view.plotWidth() < width ? std::max(scaledX(kLeastLegendWidth), view.plotWidth()) : width;
}

bool sameRange(const eValueRange& a, const eValueRange& b)
{
    return a.valid == b.valid && a.isEnum == b.isEnum && a.isBitfield == b.isBitfield && a.isArray == b.isArray &&
           a.list == b.list && a.divider == b.divider && a.minimum == b.minimum && a.maximum == b.maximum;
}

bool sameRanges(std::span<const eValueRange> a, std::span<const eValueRange> b)
{
    return std::ranges::equal(a, b, sameRange);
}

/// Of each axis, into `ranges`, whose room is kept: a beat at rest looks its kept answers up and allocates nothing.
/// A range is read from the samples, so a lookup works them out once for all its entries.
void readAxisRanges(const eGraph& graph, std::vector<eValueRange>& ranges)
{
    ranges.clear();
    for (const eGraphAxis& axis : graph.axes)
        ranges.push_back(axis.valueRange(false));
}

/// Where the numbers of the graph's right-hand scale begin; none without that scale. Measuring them takes a device
/// context and the texts, so the answer is kept for the graph's place and ranges: a beat at rest measures nothing.
std::optional<int> rightScaleLeft(const eGraphTab& tab, const eGraphView& view, int graph, const wxRect& area)
{
    const std::vector<eGraphAxis>& axes = tab.graphs[graph].axes;
    struct eEntry {
        wxRect area;
        std::size_t axisCount = 0;
        eValueRange left;
        eValueRange right;
        float scale = 0;
        std::optional<int> scaleLeft;

        [[nodiscard]] bool matches(const eEntry& other) const
        {
            return area == other.area && axisCount == other.axisCount && sameRange(left, other.left) &&
                   sameRange(right, other.right) && scale == other.scale;
        }
    };
    constexpr std::size_t kKept = 16;
    static std::array<eEntry, kKept> kept;
    static std::size_t nextToReplace = 0;

    eEntry wanted{area, axes.size(), axes[0].valueRange(false), axes[1].valueRange(false), theUiScaleX, {}};
    for (const eEntry& entry : kept) {
        if (entry.matches(wanted))
            return entry.scaleLeft;
    }
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    if (const wxRect scale = rightScaleExtent(measure, tab, view, graph); !scale.IsEmpty())
        wanted.scaleLeft = scale.x;
    kept[nextToReplace] = wanted;
    nextToReplace = (nextToReplace + 1) % kKept;
    return wanted.scaleLeft;
}

/// `namesNeedOwnLines`, whose measures are kept as the scale's place is: a beat at rest measures nothing.
bool valuesBelowNames(const eGraphTab& tab, const eGraphView& view, int graph, int panelWidth, int rows)
{
    const eGraph& shown = tab.graphs[graph];
    struct eEntry {
        int panelWidth = 0;
        int rows = 0;
        float scale = 0;
        bool compared = false;
        bool selection = false;
        std::vector<wxString> names;
        std::vector<eValueRange> ranges;
        bool below = false;
    };
    static std::vector<eValueRange> ranges;
    readAxisRanges(shown, ranges);
    const auto matches = [&](const eEntry& entry) {
        if (entry.panelWidth != panelWidth || entry.rows != rows || entry.scale != theUiScaleX ||
            entry.compared != view.comparison.active || entry.selection != view.selection.has_value() ||
            !sameRanges(entry.ranges, ranges))
            return false;
        std::size_t name = 0;
        for (const eGraphAxis& axis : shown.axes) {
            for (const eGraphChannel& channel : axis.channels) {
                if (name == entry.names.size() || entry.names[name++] != channel.ref.name)
                    return false;
            }
        }
        return name == entry.names.size();
    };
    constexpr std::size_t kKept = 16;
    static std::array<eEntry, kKept> kept;
    static std::size_t nextToReplace = 0;
    for (const eEntry& entry : kept) {
        if (matches(entry))
            return entry.below;
    }
    eEntry wanted{panelWidth, rows, theUiScaleX, view.comparison.active, view.selection.has_value()};
    wanted.ranges = ranges;
    for (const eGraphAxis& axis : shown.axes) {
        for (const eGraphChannel& channel : axis.channels)
            wanted.names.push_back(channel.ref.name);
    }
    wanted.below = namesNeedOwnLines(tab, view, graph, panelWidth, rows);
    kept[nextToReplace] = std::move(wanted);
    nextToReplace = (nextToReplace + 1) % kKept;
    return kept[(nextToReplace + kKept - 1) % kKept].below;
}

/// The lowest graph, without its borders, whose left-hand scale names two values about a line of its numbers
/// apart; 0 for one without numbers. `height` is the graph's present one, of which the range does not depend.
int measuredHeightForTwoNumbers(const eGraph& graph, int height)
{
    const eGraphContent content(graph, std::max(height, 1), valueMargin());
    const eValueRange* range = content.rangeOf(graph.selectedAxis == 1 ? 0 : graph.selectedAxis);
    if (!range || (content.list && content.list->isBitfield))
        return 0;
    const int line = scaleLineHeight();
    const int step = std::max(line / kSearchSteps, 1);
    // Two numbers may share a little of their lines' height, above and below their digits.
    const int apart = line - line / 4;
    for (int plot = line; plot <= kMostScaleLines * line; plot += step) {
        if (scaleValuesSpan(scaleValuesOf(*range, plot), *range, plot) >= apart)
            return plot + content.plotTop;
    }
    return kMostScaleLines * line + content.plotTop;
}

/// `measuredHeightForTwoNumbers`, kept for the graph's ranges: a beat at rest measures nothing.
int heightForTwoNumbers(const eGraph& graph, int height)
{
    struct eEntry {
        std::vector<eValueRange> ranges;
        int selectedAxis = 0;
        float scale = 0;
        int height = 0;
    };
    static std::vector<eValueRange> ranges;
    readAxisRanges(graph, ranges);
    const auto matches = [&](const eEntry& entry) {
        return entry.selectedAxis == graph.selectedAxis && entry.scale == theUiScaleX &&
               sameRanges(entry.ranges, ranges);
    };
    constexpr std::size_t kKept = 16;
    static std::array<eEntry, kKept> kept;
    static std::size_t nextToReplace = 0;
    for (const eEntry& entry : kept) {
        if (matches(entry))
            return entry.height;
    }
    eEntry wanted{ranges, graph.selectedAxis, theUiScaleX, measuredHeightForTwoNumbers(graph, height)};
    kept[nextToReplace] = std::move(wanted);
    nextToReplace = (nextToReplace + 1) % kKept;
    return kept[(nextToReplace + kKept - 1) % kKept].height;
}

}  // namespace

int stripHeight(const eGraphView& view)
{
    return view.comparison.active || theLogStore.lapCount() > 0 ? scaledX(kStripHeight) : 0;
}

bool hasComparedRuler(const eGraphView& view)
{
    return view.comparison.active && !view.comparison.byDistance && theDesktopType == eProjectType::Dyno;
}

wxRect graphsRect(const eGraphView& view)
{
    wxRect area = view.plotRect();
    if (hasComparedRuler(view))
        area.height -= rulerHeight();
    return area;
}

int layoutGraphs(eGraphTab& tab, const eGraphView& view)
{
    tab.layoutGraphs(0, graphsRect(view).height, theUiScaleX);
    const int count = tab.graphCount();
    if (count == 0)
        return 0;
    // A graph gets the room of its legend's band and, below it, a room of its own for its traces, as high as the band
    // and as two numbers of its scale, as far as the plot has it: a low share of a small pane would leave the traces
    // under the band and a line with one number or none. Where the plot is too low for all of them, a graph of
    // several channels makes do with one row. The room comes from the higher graphs, in proportion to what they have
    // beyond theirs. Where the plot is too low even for that, every graph takes its least height and the graphs
    // scroll.
    std::vector<int> spans;
    std::vector<int> least;
    std::vector<int> fewerRows;  ///< a graph of several channels with one row, where two do not fit
    int previous = stripHeight(view) - 1;
    for (int index = 0; index < count; ++index) {
        const eGraph& graph = tab.graphs[index];
        const int span = std::max(0, graph.bottom - previous);
        spans.push_back(span);
        previous = std::max(previous, graph.bottom);
        const int numbers = heightForTwoNumbers(graph, span - kBorders);
        const auto withRoom = [&](int rows) {
            const bool below = valuesBelowNames(tab, view, index, legendWidthOf(view), rows);
            const int band = rows * legendRowHeight() * (below ? 2 : 1) + kLegendPadding + legendTopPadding(index);
            return std::max(2 * band, insetBelow(band) + numbers) + kBorders;
        };
        least.push_back(withRoom(std::clamp(graph.channelCount(), 1, kLegendRows)));
        fewerRows.push_back(withRoom(1));
    }
    // What the graphs' area needs to show the lowest of them whole, as they stand while they scroll.
    const int lowest = *std::ranges::min_element(fewerRows);
    if (count < 2)
        return lowest;
    const int total = previous - (stripHeight(view) - 1);
    const auto sum = [](const std::vector<int>& heights) { return std::accumulate(heights.begin(), heights.end(), 0); };
    // The bookmarks' labels have a row of their own at the foot of the last graph, below its traces: where the log
    // has bookmarks, that graph keeps room for one, as far as the graphs keep the rest of their room.
    const int labelRow = theLogStore.bookmarks().empty() ? 0 : bookmarkLabelRowHeight();
    if (labelRow > 0) {
        // Fewer legend rows only where the plot is too low for all of them anyway.
        for (std::vector<int> heights : {least, sum(least) > total ? fewerRows : least}) {
            heights.back() += labelRow;
            if (sum(heights) <= total) {
                least = std::move(heights);
                break;
            }
        }
    }
    if (sum(least) > total) {
        least = fewerRows;
        // Graphs that scroll anyway show the labels' row when the last of them is scrolled into sight.
        if (sum(least) > total)
            least.back() += labelRow;
    }
    int bottom = stripHeight(view) - 1;
    if (const int whole = std::accumulate(least.begin(), least.end(), 0); whole > total) {
        tab.scrolledBy = std::clamp(view.graphsOffset, 0, whole - total);
        bottom -= tab.scrolledBy;
        for (int graph = 0; graph < count; ++graph) {
            bottom += least[graph];
            tab.graphs[graph].bottom = bottom;
        }
        return lowest;
    }
    int missing = 0;
    int spare = 0;
    for (int graph = 0; graph < count; ++graph) {
        missing += std::max(0, least[graph] - spans[graph]);
        spare += std::max(0, spans[graph] - least[graph]);
    }
    if (missing == 0 || spare < missing)
        return lowest;
    int taken = 0;
    for (int graph = 0; graph < count; ++graph) {
        if (spans[graph] > least[graph]) {
            const int share = static_cast<int>(static_cast<long long>(missing) * (spans[graph] - least[graph]) / spare);
            spans[graph] -= share;
            taken += share;
        }
    }
    // What the rounding left comes a pixel at a time from the graphs with the most room beyond their least heights,
    // which have that much between them: none may drop below its own.
    for (int left = missing - taken; left > 0; --left) {
        int roomiest = 0;
        for (int graph = 1; graph < count; ++graph) {
            if (spans[graph] - least[graph] > spans[roomiest] - least[roomiest])
                roomiest = graph;
        }
        --spans[roomiest];
    }
    for (int graph = 0; graph < count; ++graph) {
        bottom += std::max(spans[graph], least[graph]);
        tab.graphs[graph].bottom = bottom;
    }
    return lowest;
}

int leastCanvasHeight(const eGraphView& view, int lowestGraph)
{
    return stripHeight(view) + lowestGraph + rulerHeight() * (hasComparedRuler(view) ? 2 : 1);
}

wxRect graphsArea(const eGraphView& view)
{
    return {0, stripHeight(view), view.size.x, std::max(graphsRect(view).height - stripHeight(view), 0)};
}

int graphsOverflow(const eGraphTab& tab, const eGraphView& view)
{
    if (tab.graphs.empty())
        return 0;
    // The graphs' room ends at the plot's foot, and begins under the strip however low the plot.
    const int foot = std::max(graphsRect(view).height, stripHeight(view) - 1);
    return std::max(tab.graphs.back().bottom + tab.scrolledBy - foot, 0);
}

wxRect graphRect(const eGraphTab& tab, const eGraphView& view, int graph)
{
    const int top = graph == 0 ? stripHeight(view) - tab.scrolledBy : tab.graphs[graph - 1].bottom + 1;
    return {0, top, view.size.x, tab.graphs[graph].bottom - top - 1};
}

int graphAt(const eGraphTab& tab, const eGraphView& view, int y)
{
    // What the strip covers belongs to the graph below it, and nothing below the graphs' area to any.
    const wxRect area = graphsArea(view);
    if (y > area.GetBottom())
        return -1;
    y = std::max(y, area.y);
    for (int graph = 0; graph < tab.graphCount(); ++graph) {
        if (tab.graphs[graph].bottom > y)
            return graph;
    }
    return -1;
}

bool eLegendBox::contains(wxPoint point) const
{
    return rowCount > 0 && point.x > panel.x && point.x <= panel.GetRight() && point.y >= firstRowTop &&
           point.y <= panel.GetBottom();
}

int eLegendBox::rowAt(int y) const
{
    return std::max(std::min((y - firstRowTop) / rowHeight, rowCount - 1), 0);
}

namespace {

/// How many rows of labels the band at the foot of the graph holds below a legend's band that high.
int labelRowsBelow(const eGraphTab& tab, const eGraphView& view, int graph, int legendBand)
{
    if (graph != tab.graphCount() - 1 || theLogStore.bookmarks().empty() || !view.hasPlot())
        return 0;
    const int height = graphRect(tab, view, graph).height;
    const int row = bookmarkLabelRowHeight();
    const int above = std::max(legendBand, heightForTwoNumbers(tab.graphs[graph], height));
    for (int rows = std::clamp(height / (kLabelBandShare * row), 1, kLabelRows); rows > 0; --rows) {
        if (rows * row <= height / 2 && height - rows * row >= above)
            return rows;
    }
    return 0;
}

/// `clearOfScale` narrows the panel to keep clear of the right-hand scale's numbers, whose places depend on where the
/// plot begins, and so on the band's height: that height is taken without it.
eLegendBox legendBoxOf(const eGraphTab& tab, const eGraphView& view, int graph, bool clearOfScale)
{
    const wxRect area = graphRect(tab, view, graph);
    int width = legendWidthOf(view);

    eLegendBox box;
    box.firstRowTop = area.y;
    box.rowHeight = legendRowHeight();
    // Only whole rows, but always the first: a graph lower than a row still shows what it holds.
    const int fittingRows = std::max(area.height / box.rowHeight, 1);
    box.rowCount = view.hasPlot() ? std::min({tab.graphs[graph].channelCount(), kMaxLegendRows, fittingRows}) : 0;
    // The panel keeps clear of the right-hand scale's numbers, as far as the plot leaves it room to.
    int right = area.width;
    if (clearOfScale && tab.graphs[graph].axes.size() > 1 && box.rowCount > 0) {
        if (const std::optional<int> scale = rightScaleLeft(tab, view, graph, area))
            right = std::max(*scale - kScaleGap, scaledAxisAreaWidth() + scaledX(kLeastClearLegendWidth));
        width = std::min(width, right - scaledAxisAreaWidth());
    }
    if (box.rowCount > 0 && valuesBelowNames(tab, view, graph, width, box.rowCount)) {
        box.valuesBelow = true;
        box.rowHeight *= 2;
        // Rows made higher for a panel narrowed by the scale keep above the bookmarks' labels.
        const int room = area.height - (clearOfScale ? tracesBottomInset(tab, view, graph) : 0);
        box.rowCount = std::min({tab.graphs[graph].channelCount(), kMaxLegendRows, std::max(room / box.rowHeight, 1)});
    }
    // A graph of several channels too low for the traces' room below two rows, as a low plot lays its graphs out, has
    // one: a second would cover the traces, which keep two numbers of the scale and the bookmarks' labels below them.
    if (box.rowCount > 1) {
        const int band = legendTopPadding(graph) + kLegendRows * box.rowHeight + kLegendPadding;
        const int wanted = wantedInset(band, area.height);
        const int below = heightForTwoNumbers(tab.graphs[graph], area.height) +
                          labelRowsBelow(tab, view, graph, band) * bookmarkLabelRowHeight();
        if (keptInset(wanted, area.height, below) < wanted)
            box.rowCount = 1;
    }
    box.moved = tab.graphs[graph].labelsAvoidCursor(area.width, width, view.shownCursorPixel());
    box.panel = {box.moved ? right - width : scaledAxisAreaWidth(), area.y + legendTopPadding(graph), width,
                 box.rowCount * box.rowHeight + kLegendPadding};
    return box;
}

}  // namespace

eLegendBox legendBox(const eGraphTab& tab, const eGraphView& view, int graph)
{
    return legendBoxOf(tab, view, graph, true);
}

int tracesInset(const eGraphTab& tab, const eGraphView& view, int graph)
{
    const int height = graphRect(tab, view, graph).height;
    const eLegendBox box = legendBoxOf(tab, view, graph, false);
    if (box.rowCount == 0 || height <= 0)
        return 0;
    const int band = box.panel.GetBottom() + 1 - box.firstRowTop;
    const int numbers = heightForTwoNumbers(tab.graphs[graph], height);
    return keptInset(wantedInset(band, height), height, tracesBottomInset(tab, view, graph) + numbers);
}

int bookmarkLabelRowHeight()
{
    return scaleLineHeight() + 1;
}

namespace {

/// How many rows of labels the band at the foot of the graph holds: 0 but in the last graph of a log with bookmarks.
/// The band keeps below the legend's panel, and leaves the traces half of the graph and two numbers of the scale.
int labelRowsOf(const eGraphTab& tab, const eGraphView& view, int graph)
{
    const eLegendBox legend = legendBoxOf(tab, view, graph, false);
    return labelRowsBelow(tab, view, graph,
                          legend.rowCount > 0 ? legend.panel.GetBottom() + 1 - legend.firstRowTop : 0);
}

}  // namespace

wxRect bookmarkLabelBand(const eGraphTab& tab, const eGraphView& view)
{
    const int last = tab.graphCount() - 1;
    const int rows = last < 0 ? 0 : labelRowsOf(tab, view, last);
    if (rows == 0)
        return {};
    const wxRect graph = graphRect(tab, view, last);
    const int height = rows * bookmarkLabelRowHeight();
    return {graph.x, graph.GetBottom() + 1 - height, graph.width, height};
}

int tracesBottomInset(const eGraphTab& tab, const eGraphView& view, int graph)
{
    return labelRowsOf(tab, view, graph) * bookmarkLabelRowHeight();
}
