#include "UI/Video/VideoGraphTimeline.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/GraphTab.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Theme/Scale.h"

#include <algorithm>

#include <wx/sizer.h>

namespace {

constexpr int kLeastWidth = 100;
constexpr int kLeastHeight = 200;      // at a text scale of 1
constexpr int kLeastGraphHeight = 60;  // for a scale of three numbers and the first row of the legend
constexpr int kLeastPlotWidth = 200;   // beside the picture, right of the scale, at a text scale of 1
constexpr int kScrollStep = 10;

}  // namespace

eVideoGraphTimeline::eVideoGraphTimeline(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE, "control"),
      m_graph(new eGraphLogWindow(this, eGraphLogRole::Embedded))
{
    const wxSize least(kLeastWidth, scaledY(kLeastHeight));
    m_graph->SetMinSize(least);
    SetMinSize(least);
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Add(m_graph, wxSizerFlags(1).Expand());
    SetScrollRate(0, scaledY(kScrollStep));
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter(&eVideoGraphTimeline::showRowsInSight);
    });
}

void eVideoGraphTimeline::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
    CallAfter(&eVideoGraphTimeline::showRowsInSight);
}

void eVideoGraphTimeline::showRowsInSight()
{
    eGraphContainer& canvas = m_graph->canvas();
    const int top = canvas.GetScreenPosition().y;
    const wxRect sight(ClientToScreen(wxPoint()), GetClientSize());
    const eRowsInSight rows{.first = std::max(sight.y - top, 0), .last = sight.GetBottom() - top};
    if (m_graph->navigator().view().rowsInSight == rows)
        return;
    m_graph->navigator().setRowsInSight(rows);
    canvas.Refresh();
}

int eVideoGraphTimeline::cursorTick() const
{
    return truncateToInt(m_graph->cursor());
}

eSyncGraphNeeds eVideoGraphTimeline::needs() const
{
    const eGraphView view = m_graph->navigator().view();
    // The tabs, the ruler and the scroll bar besides the graphs.
    eSyncGraphNeeds needs{.besides = std::max(m_graph->GetSize().y - graphsRect(view).height, 0),
                          .least = scaledY(kLeastHeight),
                          .leastWidth = scaledAxisAreaWidth() + scaledX(kLeastPlotWidth)};
    const eGraphTab* tab = m_graph->activeTab();
    if (!tab)
        return needs;
    for (const eGraph& graph : tab->graphs) {
        const int rows = std::max(graph.channelCount(), 1);
        int room = scaledY(kLeastGraphHeight) + (rows - 1) * legendRowHeight();
        // The lap strip covers the top of the first graph.
        if (&graph == &tab->graphs.front())
            room += stripHeight(view);
        needs.graphs.push_back({.room = room, .share = graph.height});
    }
    return needs;
}

bool eVideoGraphTimeline::showHeights(int shown, int whole)
{
    const bool changed = GetMinSize().y != shown || m_graph->GetMinSize().y != whole;
    if (!changed)
        return false;
    SetMinSize({kLeastWidth, shown});
    m_graph->SetMinSize({kLeastWidth, whole});
    FitInside();
    CallAfter(&eVideoGraphTimeline::showRowsInSight);
    return true;
}
