#include "UI/Graph/Paint/PlotLayout.h"

#include "Engine/Base/Options.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Ruler.h"
#include "UI/Theme/Scale.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

constexpr int kStripHeight = 18;
constexpr const char* kTimeSlipChannel = "cl.timeSlip";
constexpr int kLeastLegendWidth = 150;
constexpr int kLegendPadding = 3;
constexpr int kLeastClearLegendWidth = 100;  ///< narrower than that, the panel may reach over the right-hand scale

bool sameRange(const eValueRange& a, const eValueRange& b)
{
    return a.valid == b.valid && a.isEnum == b.isEnum && a.isBitfield == b.isBitfield && a.isArray == b.isArray &&
           a.list == b.list && a.divider == b.divider && a.minimum == b.minimum && a.maximum == b.maximum;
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

void layoutGraphs(eGraphTab& tab, const eGraphView& view)
{
    tab.layoutGraphs(0, graphsRect(view).height, theUiScaleX);
    const int count = tab.graphCount();
    if (count < 2)
        return;
    // A graph gets the room of two legend rows, a scale's numbers with them, as far as the plot has it: a low share
    // of a small pane would leave a line without numbers. The time slip, which is read first, gets that room before
    // the others, as long as they keep a row each. The room comes from the higher graphs, in proportion to what they
    // have beyond theirs.
    std::vector<int> spans;
    std::vector<bool> slips;
    int previous = stripHeight(view) - 1;
    for (const eGraph& graph : tab.graphs) {
        spans.push_back(std::max(0, graph.bottom - previous));
        previous = std::max(previous, graph.bottom);
        bool slip = false;
        for (const eGraphAxis& axis : graph.axes) {
            for (const eGraphChannel& channel : axis.channels)
                slip = slip || channel.ref.name == kTimeSlipChannel;
        }
        slips.push_back(slip);
    }
    const int total = previous - (stripHeight(view) - 1);
    constexpr int kRows = 2;
    constexpr int kBorders = 2;  ///< a span holds the graph's rectangle and its separating lines
    const int wish = kRows * legendRowHeight() + kBorders;
    const int slipCount = static_cast<int>(std::ranges::count(slips, true));
    const int others = count - slipCount;
    const int slipLeast =
        slipCount == 0
            ? 0
            : std::min(wish, std::max(total / count, (total - others * (legendRowHeight() + kBorders)) / slipCount));
    const int otherLeast = others == 0 ? 0 : std::min(wish, (total - slipCount * slipLeast) / others);
    int missing = 0;
    int spare = 0;
    for (int graph = 0; graph < count; ++graph) {
        const int least = slips[graph] ? slipLeast : otherLeast;
        missing += std::max(0, least - spans[graph]);
        spare += std::max(0, spans[graph] - least);
    }
    if (missing == 0 || spare < missing)
        return;
    int taken = 0;
    for (int graph = 0; graph < count; ++graph) {
        const int least = slips[graph] ? slipLeast : otherLeast;
        if (spans[graph] > least) {
            const int share = static_cast<int>(static_cast<long long>(missing) * (spans[graph] - least) / spare);
            spans[graph] -= share;
            taken += share;
        }
    }
    // What the rounding left comes from the highest graph.
    *std::ranges::max_element(spans) -= missing - taken;
    int bottom = stripHeight(view) - 1;
    for (int graph = 0; graph < count; ++graph) {
        bottom += std::max(spans[graph], slips[graph] ? slipLeast : otherLeast);
        tab.graphs[graph].bottom = bottom;
    }
}

wxRect graphRect(const eGraphTab& tab, const eGraphView& view, int graph)
{
    const int top = graph == 0 ? stripHeight(view) : tab.graphs[graph - 1].bottom + 1;
    return {0, top, view.size.x, tab.graphs[graph].bottom - top - 1};
}

int graphAt(const eGraphTab& tab, int y)
{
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

eLegendBox legendBox(const eGraphTab& tab, const eGraphView& view, int graph)
{
    const wxRect area = graphRect(tab, view, graph);
    int width = scaledX(theOptions.channelBoxWidth);
    if (view.plotWidth() < width)
        width = std::max(kLeastLegendWidth, view.plotWidth());

    eLegendBox box;
    box.firstRowTop = area.y;
    box.rowHeight = legendRowHeight();
    // Only whole rows, but always the first: a graph lower than a row still shows what it holds.
    const int fittingRows = std::max(area.height / box.rowHeight, 1);
    box.rowCount = view.hasPlot() ? std::min({tab.graphs[graph].channelCount(), kMaxLegendRows, fittingRows}) : 0;
    // The panel keeps clear of the right-hand scale's numbers, as far as the plot leaves it room to.
    int right = area.width;
    if (tab.graphs[graph].axes.size() > 1 && box.rowCount > 0) {
        if (const std::optional<int> scale = rightScaleLeft(tab, view, graph, area))
            right = std::max(*scale - kScaleGap, scaledAxisAreaWidth() + scaledX(kLeastClearLegendWidth));
        width = std::min(width, right - scaledAxisAreaWidth());
    }
    box.moved = tab.graphs[graph].labelsAvoidCursor(area.width, width, view.shownCursorPixel());
    box.panel = {box.moved ? right - width : scaledAxisAreaWidth(),
                 area.y + (graph == 0 && theLogStore.lapCount() > 0 ? kLegendPadding : 0), width,
                 box.rowCount * box.rowHeight + kLegendPadding};
    return box;
}
