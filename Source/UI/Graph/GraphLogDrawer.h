// What one canvas keeps for one graph tab: the graph last clicked, the drag under way, and the commands on the tab.
#pragma once

#include "Engine/Channels/ChannelId.h"
#include "UI/Graph/Paint/GraphView.h"

class eGraphTab;
class wxMouseEvent;

/// Points are the canvas's.
class eGraphLogDrawer {
public:
    static constexpr int kNone = -1;

    /// The least height that dragging a boundary leaves a graph.
    static constexpr int kMinGraphHeight = 50;

    explicit eGraphLogDrawer(eGraphTab& tab) : m_tab(&tab) {}

    /// It belongs to the children manager.
    [[nodiscard]] eGraphTab& tab() const { return *m_tab; }
    [[nodiscard]] bool draws(const eGraphTab* tab) const { return tab == m_tab; }

    /// Of the last click that selected something. Keys may have removed that graph since.
    [[nodiscard]] int selectedGraph() const { return m_selectedGraph; }
    [[nodiscard]] bool upperHalf() const { return m_upperHalf; }

    /// Makes the channel row at the point the tab's current one, and says whether the click is used up. With `boxOnly`
    /// the point must lie in the legend; without, the current graph keeps its selection.
    bool selectAt(const eGraphView& view, wxPoint point, bool boxOnly);

    /// Drags a boundary between graphs, or the compared lap along the time axis. True when the pointer should show
    /// that a boundary can be moved.
    bool handleDrag(const eGraphView& view, const wxMouseEvent& event);

    /// In a graph's axis area, fits the axis whose scale stands there.
    void onAxisDoubleClick(const eGraphView& view, wxPoint point);

    void addChannelIfAbsent(eChannelId id);
    void fitYAxis(const eGraphView& view);
    void fitAllYAxes(const eGraphView& view);

    /// Switches it on everywhere.
    void toggleAutoscaleAll();

private:
    void dragBoundary(const eGraphView& view, int y);
    void dragComparedLap(const eGraphView& view, int x);

    eGraphTab* m_tab;
    int m_selectedGraph = kNone;
    bool m_upperHalf = true;

    int m_draggedBoundary = kNone;
    std::optional<int> m_lastDragX;
    double m_dragRemainder = 0;  ///< the part of a tick that the compared lap is still owed
};
