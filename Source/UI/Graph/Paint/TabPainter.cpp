#include "UI/Graph/Paint/TabPainter.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Options.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Store/StoreDiagnostics.h"
#include "Platform/Clock.h"
#include "UI/Graph/Paint/ChannelTrace.h"
#include "UI/Graph/Paint/DiagnosticBoxes.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/Ruler.h"
#include "UI/Graph/Paint/Strips.h"
#include "UI/Theme/Scale.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace {

constexpr int kOpaqueDepth = 24;

/// At 96 dpi.
constexpr int kGlyphOverhang = 4;

/// The revisions of the process-wide models that the trace layer reads, and of those that only the label layer and
/// what is drawn over it read (the options: the diagnostics). A model that a painter comes to read gets its place
/// here, and nowhere else.
using eTraceModels = std::array<std::uint64_t, 7>;
using eLabelModels = std::array<std::uint64_t, 2>;

eTraceModels traceModels()
{
    return {theLogStore.laps.revision(), theExcludedRanges.revision(), theLogStore.bookmarkRevision(),
            theDesktopType.revision(),   theUiScaleX.revision(),       theUiScaleY.revision(),
            theDarkModeOn.revision()};
}

eLabelModels labelModels()
{
    return {theSelectedSegment.revision(), theOptions.revision()};
}

/// What the trace layer shows. `revision` stands for all that is announced by a broadcast.
struct eTraceState {
    int revision = 0;
    eGraphView view;  ///< without the cursor and the focus
    std::vector<eGraph> graphs;
    std::vector<eChannelDisplaySettings> channelSettings;
    eTraceModels models{};

    bool operator==(const eTraceState&) const = default;
};

/// What the label layer adds.
struct eLabelState {
    std::vector<eLegendBox> legends;
    std::pair<eGraphPosition, eGraphPosition> selectedChannels;
    std::optional<eLapBand> cursorBand;
    eLabelModels models{};
    bool focused = false;

    bool operator==(const eLabelState&) const = default;
};

struct ePictureState {
    eTraceState traces;
    eLabelState labels;
    double cursor = 0;
    int cursorPixel = 0;

    bool operator==(const ePictureState&) const = default;
};

bool showsDiagnostics()
{
    return theOptions.optionValue(eOPTION_LOG_SHOW_DIAGNOSTIC_INFORMATION) != 0;
}

eTraceState traceStateOf(const eGraphTab& tab, eGraphView view, int revision)
{
    view.cursor = 0;
    view.cursorPixel = 0;
    view.focused = false;
    eTraceState state{.revision = revision, .view = view, .graphs = tab.graphs, .models = traceModels()};
    for (const eGraph& graph : tab.graphs) {
        for (const eGraphChannel& channel : graph.allChannels()) {
            if (const eLogChannel* descriptor = channel.descriptor())
                state.channelSettings.push_back(descriptor->displaySettings());
        }
    }
    return state;
}

ePictureState stateOf(const eGraphTab& tab, const eGraphView& view, int revision)
{
    eLabelState labels{.selectedChannels = tab.selectionRange(),
                       .cursorBand = lapBandAtCursor(view),
                       .models = labelModels(),
                       .focused = view.focused};
    for (int graph = 0; graph < tab.graphCount(); ++graph)
        labels.legends.push_back(legendBox(tab, view, graph));
    return {traceStateOf(tab, view, revision), std::move(labels), view.cursor, view.cursorPixel};
}

bool sameChannelSettings(const std::vector<eChannelDisplaySettings>& painted, const eGraphTab& tab)
{
    std::size_t index = 0;
    for (const eGraph& graph : tab.graphs) {
        for (const eGraphAxis& axis : graph.axes) {
            for (const eGraphChannel& channel : axis.channels) {
                if (const eLogChannel* descriptor = channel.descriptor()) {
                    if (index == painted.size() || painted[index] != descriptor->displaySettings())
                        return false;
                    ++index;
                }
            }
        }
    }
    return index == painted.size();
}

/// `stateOf(tab, view, revision) == painted`, told without copying anything, the cheap parts first, so that a
/// heartbeat at rest allocates nothing. `placed` is the tab that `painted` was taken of, laid out for its view.
bool showsState(const ePictureState& painted, const eGraphTab& placed, const eGraphTab& tab, const eGraphView& view,
                int revision)
{
    const eTraceState& traces = painted.traces;
    const eLabelState& labels = painted.labels;
    eGraphView traceView = view;
    traceView.cursor = 0;
    traceView.cursorPixel = 0;
    traceView.focused = false;
    if (traces.revision != revision || painted.cursor != view.cursor || painted.cursorPixel != view.cursorPixel ||
        labels.focused != view.focused || traces.models != traceModels() || labels.models != labelModels() ||
        labels.selectedChannels != tab.selectionRange() || traces.view != traceView ||
        labels.cursorBand != lapBandAtCursor(view))
        return false;
    if (!std::equal(traces.graphs.begin(), traces.graphs.end(), tab.graphs.begin(), tab.graphs.end(),
                    [](const eGraph& shown, const eGraph& graph) { return shown.equalsApartFromLayout(graph); }) ||
        !sameChannelSettings(traces.channelSettings, tab))
        return false;
    // The graphs and every input of their layout are as painted, so the placed tab is laid out as `tab` would be.
    for (int graph = 0; graph < placed.graphCount(); ++graph) {
        if (labels.legends[graph] != legendBox(placed, view, graph))
            return false;
    }
    return true;
}

/// Graphs that scroll reach under the strip and the rulers, which they must not cover. Graphs that fit are drawn as
/// they are, without the cost of a clip.
std::optional<wxDCClipper> clipToScrolledGraphs(wxDC& dc, const eGraphTab& tab, const eGraphView& view)
{
    if (graphsOverflow(tab, view) == 0)
        return std::nullopt;
    return std::optional<wxDCClipper>(std::in_place, dc, graphsArea(view));
}

/// Whether some of the graph lies in `graphsArea`, which is always so while nothing scrolls.
bool isInSight(const eGraphTab& tab, const eGraphView& view, int graph)
{
    return graphRect(tab, view, graph).Intersects(graphsArea(view)) || graphsOverflow(tab, view) == 0;
}

/// The bookmarks' labels come last, over the bands, the selection and the grid, in their own rows below the traces.
void drawBookmarkLabels(wxDC& dc, const eGraphTab& tab, const eGraphView& view)
{
    const wxRect band = bookmarkLabelBand(tab, view);
    if (band.IsEmpty())
        return;
    wxRect sight = graphsArea(view);
    const int first = std::max(sight.y, view.rowsInSight.first);
    const int last = std::min(sight.GetBottom(), view.rowsInSight.last);
    sight.y = first;
    sight.height = std::max(last + 1 - first, 0);
    paintBookmarkLabels(dc, view, band, sight);
}

void drawTraceLayer(wxDC& dc, const eGraphTab& tab, const eGraphView& view, eSeriesCache& cache)
{
    paintBookmarks(dc, view, view.plotRect(), kPlotBackground());
    paintSelectionBand(dc, view, view.plotRect());
    drawRuler(dc, view);
    if (hasComparedRuler(view))
        drawComparedRuler(dc, view);
    if (!view.comparison.active && stripHeight(view) > 0)
        drawLapBoundaries(dc, view);
    {
        const std::optional<wxDCClipper> clip = clipToScrolledGraphs(dc, tab, view);
        paintGraphSeparators(dc, tab, view);
        for (int graph = 0; graph < tab.graphCount(); ++graph) {
            if (isInSight(tab, view, graph))
                drawTrace(dc, tab, view, graph, cache);
        }
    }
    drawBookmarkLabels(dc, tab, view);
}

/// Where the firmware box may stand: right of the axis area with the left-hand scales' numbers, and left of the
/// first graph's right-hand scale.
wxRect firmwareArea(wxDC& dc, const eGraphTab& tab, const eGraphView& view)
{
    wxRect area = graphsArea(view);
    if (tab.graphCount() > 0) {
        if (const wxRect scale = rightScaleExtent(dc, tab, view, 0); !scale.IsEmpty())
            area.width = std::max(std::min(area.width, scale.x - kScaleGap), 0);
    }
    const int left = std::max(area.x, scaledAxisAreaWidth());
    area.width = std::max(area.GetRight() + 1 - left, 0);
    area.x = left;
    return area;
}

/// The top right corner is the first legend's when it stands there; below it, a box keeps clear of the other
/// graphs' legends too.
std::vector<wxRect> legends(const eGraphTab& tab, const eGraphView& view)
{
    std::vector<wxRect> panels;
    for (int graph = 0; graph < tab.graphCount(); ++graph) {
        for (const wxRect& panel : legendPanels(tab, view, graph))
            panels.push_back(panel);
    }
    return panels;
}

/// Each graph's part under its legends, where its traces show.
std::vector<wxRect> plotsUnderLegends(const eGraphTab& tab, const eGraphView& view)
{
    std::vector<wxRect> plots;
    for (int graph = 0; graph < tab.graphCount(); ++graph) {
        const wxRect whole = graphRect(tab, view, graph);
        wxRect plot = whole;
        for (const wxRect& panel : legendPanels(tab, view, graph)) {
            const int bottom = std::min(panel.GetBottom() + 1, plot.GetBottom() + 1);
            if (panel.y < whole.y + whole.height / 2 && bottom > plot.y) {
                plot.height = plot.GetBottom() + 1 - bottom;
                plot.y = bottom;
            }
        }
        plots.push_back(plot);
    }
    return plots;
}

void drawLabelLayer(wxDC& dc, const eGraphTab& tab, const eGraphView& view)
{
    if (view.comparison.active)
        drawSectionStrip(dc, view);
    else if (stripHeight(view) > 0)
        drawLapStrip(dc, view);
    {
        const std::optional<wxDCClipper> clip = clipToScrolledGraphs(dc, tab, view);
        for (int graph = 0; graph < tab.graphCount(); ++graph) {
            if (isInSight(tab, view, graph))
                drawLegendLabels(dc, tab, view, graph);
        }
    }
    drawFirmwareInfo(dc, firmwareArea(dc, tab, view), legends(tab, view), plotsUnderLegends(tab, view));
}

/// Where the label layer may draw: the strip, the legends and the firmware box.
std::vector<wxRect> labelAreas(wxDC& dc, const eGraphTab& tab, const eGraphView& view)
{
    std::vector<wxRect> areas = legends(tab, view);
    const std::vector<wxRect> keepClear = areas;
    if (view.comparison.active || stripHeight(view) > 0)
        areas.emplace_back(0, 0, view.size.x, stripHeight(view));
    areas.push_back(firmwareBox(dc, firmwareArea(dc, tab, view), keepClear, plotsUnderLegends(tab, view)));
    return areas;
}

/// Returns whether the bitmap had to be made anew.
bool fitBitmap(wxBitmap& bitmap, wxSize size, double scale)
{
    if (bitmap.IsOk() && bitmap.GetDIPSize() == size && bitmap.GetScaleFactor() == scale)
        return false;
    bitmap.CreateWithDIPSize(size, scale, kOpaqueDepth);
    return true;
}

}  // namespace

/// The pixels of a picture within an area, to be put back later.
struct eKeptArea {
    wxRect area;
    wxBitmap pixels;
};

struct eTabPainter::eLayers {
    wxBitmap picture;               ///< the traces with the labels over them
    std::vector<eKeptArea> traces;  ///< the traces where the labels lie
    std::optional<ePictureState> painted;
    eGraphTab placed;  ///< the tab that was painted, laid out as it was
    eSeriesCache cache;
    eMemoryTrace memoryTrace;
    eSubscription subscription;
    int revision = 0;
    int traceLayerCount = 0;
    int leastHeight = 0;

    /// The labels are drawn over the traces in one picture, and only what they cover of the traces is kept aside:
    /// copying the whole picture would cost nearly a tenth of painting it.
    void update(const eGraphTab& tab, const eGraphView& view, const ePictureState& state, double scale)
    {
        const bool tracesStale = fitBitmap(picture, view.size, scale) || !painted || painted->traces != state.traces;
        if (tracesStale) {
            wxMemoryDC dc(picture);
            drawTraceLayer(dc, tab, view, cache);
            ++traceLayerCount;
        }
        if (!tracesStale && painted->labels == state.labels)
            return;
        {
            wxMemoryDC dc(picture);
            // The traces drawn afresh have nothing of the labels to put back.
            std::vector<eKeptArea> kept = std::move(traces);
            traces.clear();
            for (const eKeptArea& area : tracesStale ? std::span<const eKeptArea>() : kept)
                dc.DrawBitmap(area.pixels, area.area.GetTopLeft());
            for (wxRect area : labelAreas(dc, tab, view)) {
                // Glyphs reach a little beyond the lines of their texts.
                area.Inflate(scaledX(kGlyphOverhang), scaledY(kGlyphOverhang));
                area.Intersect(wxRect(view.size));
                if (area.IsEmpty())
                    continue;
                eKeptArea& keeping = traces.emplace_back(eKeptArea{area, {}});
                // The areas mostly keep their sizes, and a bitmap made anew costs more than its pixels.
                if (const std::size_t index = traces.size() - 1; index < kept.size() &&
                                                                 kept[index].pixels.GetDIPSize() == area.GetSize() &&
                                                                 kept[index].pixels.GetScaleFactor() == scale) {
                    keeping.pixels = kept[index].pixels;
                    kept[index].pixels = wxNullBitmap;  // so that the bitmap is not shared while it is drawn on
                } else {
                    keeping.pixels.CreateWithDIPSize(area.GetSize(), scale, kOpaqueDepth);
                }
                wxMemoryDC to(keeping.pixels);
                to.Blit(0, 0, area.width, area.height, &dc, area.x, area.y);
            }
        }
        // In a context of its own, as the label layer has always been drawn.
        wxMemoryDC dc(picture);
        drawLabelLayer(dc, tab, view);
    }
};

eTabPainter::eTabPainter() : m_layers(std::make_unique<eLayers>())
{
    m_layers->subscription = theBroadcast.subscribe([this](eChange change) {
        switch (change) {
        case eChange::LoadStarting:
        case eChange::Store:
        case eChange::ChannelReferences:
        case eChange::Laps: invalidate(); break;
        case eChange::TrackMap:
        case eChange::Selection:
        case eChange::CursorJump:
        case eChange::Playback: break;
        default: ++m_layers->revision;
        }
    });
}

eTabPainter::~eTabPainter() = default;

void eTabPainter::paint(wxDC& dc, const eGraphTab& tab, const eGraphView& view)
{
    const std::int64_t start = performanceCounter();
    theDrawnLineCount = 0;
    theDrawnRectCount = 0;
    eGraphTab placed = tab;
    m_layers->leastHeight = leastCanvasHeight(view, layoutGraphs(placed, view));
    ePictureState state = stateOf(placed, view, m_layers->revision);

    if (view.hasPlot()) {
        m_layers->update(placed, view, state, dc.GetContentScaleFactor());
        drawPicture(dc, m_layers->picture);
        useText(dc, graphLegendFont(), kTextColour());
        {
            const std::optional<wxDCClipper> clip = clipToScrolledGraphs(dc, placed, view);
            for (int graph = 0; graph < placed.graphCount(); ++graph) {
                if (isInSight(placed, view, graph))
                    drawLegendValues(dc, placed, view, graph);
            }
        }
        paintCursorLine(dc, view, graphsArea(view));
        if (showsDiagnostics()) {
            drawMemoryStatistics(dc, graphsArea(view), m_layers->memoryTrace);
            drawPaintStatistics(dc, firmwareArea(dc, placed, view), secondsSince(start), legends(placed, view),
                                plotsUnderLegends(placed, view));
        }
    } else {
        fillRect(dc, wxRect(view.size), kPlotBackground());
    }
    m_layers->painted = std::move(state);
    m_layers->placed = std::move(placed);
}

wxBitmap eTabPainter::picture(const eGraphTab& tab, const eGraphView& view)
{
    wxBitmap bitmap(view.size, kOpaqueDepth);
    wxMemoryDC dc(bitmap);
    paint(dc, tab, view);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

bool eTabPainter::needsRepaint(const eGraphTab& tab, const eGraphView& view) const
{
    return !m_layers->painted || !showsState(*m_layers->painted, m_layers->placed, tab, view, m_layers->revision);
}

void eTabPainter::invalidate()
{
    m_layers->cache.clear();
    ++m_layers->revision;
}

int eTabPainter::graphsOverflow() const
{
    return m_layers->painted ? ::graphsOverflow(m_layers->placed, m_layers->painted->traces.view) : 0;
}

int eTabPainter::leastHeight() const
{
    return m_layers->leastHeight;
}

int eTabPainter::traceLayerCount() const
{
    return m_layers->traceLayerCount;
}
