#include "UI/Graph/GraphLogDrawer.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/event.h>

namespace {

/// The band at the plot's foot in which the compared lap can be dragged.
constexpr int kLapDragBandHeight = 20;

/// Its scale stands at the right edge, so the axis area then shows the first.
constexpr int kRightHandAxis = 1;

bool isInLapDragBand(const eGraphView& view, int y)
{
    const int foot = view.plotRect().height;
    return view.comparison.active && !view.comparison.byDistance && y > foot - kLapDragBandHeight && y < foot;
}

}  // namespace

bool eGraphLogDrawer::selectAt(const eGraphView& view, wxPoint point, bool boxOnly)
{
    if (m_tab->graphs.empty()) {
        m_selectedGraph = 0;
        m_upperHalf = true;
        return true;
    }
    layoutGraphs(*m_tab, view);
    const int graph = graphAt(*m_tab, view, point.y);
    if (graph == kNone || !view.hasPlot())
        return false;
    // A row hidden under the strip is not picked through it.
    point.y = std::max(point.y, graphsArea(view).y);
    const eLegendBox legend = legendBox(*m_tab, view, graph);
    if (boxOnly && !legend.contains(point))
        return false;

    const wxRect area = graphRect(*m_tab, view, graph);
    m_selectedGraph = graph;
    m_upperHalf = point.y <= area.y + area.height / 2;
    if (boxOnly || graph != m_tab->current.graph)
        m_tab->setCurrent(graph, legend.rowAt(point.y));
    return true;
}

bool eGraphLogDrawer::handleDrag(const eGraphView& view, const wxMouseEvent& event)
{
    layoutGraphs(*m_tab, view);
    if (event.Dragging() && m_draggedBoundary != kNone) {
        dragBoundary(view, event.GetY());
        return true;
    }
    if (event.Dragging() && isInLapDragBand(view, event.GetY())) {
        dragComparedLap(view, event.GetX());
        return false;
    }
    // Graphs that scroll each have their least height, which no boundary can change.
    const int boundary = graphsOverflow(*m_tab, view) > 0 ? kNone : m_tab->graphBoundaryAt(event.GetY());
    m_draggedBoundary = event.LeftDown() ? boundary : kNone;
    m_lastDragX.reset();
    m_dragRemainder = 0;
    return boundary != kNone && (event.LeftDown() || !event.LeftIsDown());
}

void eGraphLogDrawer::dragBoundary(const eGraphView& view, int y)
{
    const int index = m_draggedBoundary;
    if (!m_tab->isGraph(index + 1))
        return;
    const auto& graphs = m_tab->graphs;
    const int highest = (index > 0 ? graphs[index - 1].bottom : 0) + kMinGraphHeight;
    const int lowest = graphs[index + 1].bottom - kMinGraphHeight;
    if (y > graphs[index].bottom ? y <= lowest : y >= highest)
        m_tab->resizeGraph(index, y, graphsRect(view).height);
}

void eGraphLogDrawer::dragComparedLap(const eGraphView& view, int x)
{
    x = std::max(x - scaledAxisAreaWidth(), 0);
    m_dragRemainder += (x - m_lastDragX.value_or(x)) / view.zoom;
    m_lastDragX = x;
    const int ticks = truncateToInt(m_dragRemainder);
    m_dragRemainder -= ticks;
    theLogStore.setCurrentLapOffset(theLogStore.currentLapOffset() - ticks);
}

void eGraphLogDrawer::onAxisDoubleClick(const eGraphView& view, wxPoint point)
{
    layoutGraphs(*m_tab, view);
    const int graph = graphAt(*m_tab, view, point.y);
    if (graph == kNone || point.x >= scaledAxisAreaWidth())
        return;
    const int selected = m_tab->graphs[graph].selectedAxis;
    m_tab->fitAxis(graph, selected == kRightHandAxis ? 0 : selected, view.firstVisibleTick(), view.lastVisibleTick());
}

void eGraphLogDrawer::addChannelIfAbsent(eChannelId id)
{
    if (!m_tab->containsChannel(id))
        m_tab->appendGraphWithChannel(id);
}

void eGraphLogDrawer::fitYAxis(const eGraphView& view)
{
    m_tab->fitCurrentAxis(view.firstVisibleTick(), view.lastVisibleTick());
}

void eGraphLogDrawer::fitAllYAxes(const eGraphView& view)
{
    for (int graph = 0; graph < m_tab->graphCount(); ++graph) {
        for (int axis = 0; axis < std::ssize(m_tab->graphs[graph].axes); ++axis)
            m_tab->fitAxis(graph, axis, view.firstVisibleTick(), view.lastVisibleTick());
    }
}

void eGraphLogDrawer::toggleAutoscaleAll()
{
    for (eGraph& graph : m_tab->graphs) {
        for (eGraphAxis& axis : graph.axes)
            axis.autoscale = true;
    }
}
