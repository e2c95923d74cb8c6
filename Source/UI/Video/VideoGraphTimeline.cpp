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
constexpr int kScrollStep = 10;
constexpr int kLeastShownHeight = 100;  // of a graph that scrolls

/// A graph that the user made very low does not ask for a screen of its own.
constexpr double kLeastShare = 0.05;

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
}

int eVideoGraphTimeline::cursorTick() const
{
    return truncateToInt(m_graph->cursor());
}

int eVideoGraphTimeline::wantedHeight() const
{
    const eGraphTab* tab = m_graph->activeTab();
    const int least = scaledY(kLeastHeight);
    if (!tab || tab->graphCount() == 0)
        return least;
    // The lap strip covers the top of the first graph.
    const eGraphView view = m_graph->navigator().view();
    double plot = 0;
    for (const eGraph& graph : tab->graphs) {
        const int rows = std::max(graph.channelCount(), 1);
        int room = scaledY(kLeastGraphHeight) + (rows - 1) * legendRowHeight();
        if (&graph == &tab->graphs.front())
            room += stripHeight(view);
        plot = std::max(plot, room / std::max(graph.height, kLeastShare));
    }
    // The tabs, the ruler and the scroll bar besides the graphs.
    const int besides = std::max(m_graph->GetSize().y - graphsRect(view).height, 0);
    return std::max(least, clampToInt(plot) + besides);
}

bool eVideoGraphTimeline::fitHeight(int most)
{
    const int wanted = wantedHeight();
    const int height = std::min(wanted, std::max(most, kLeastShownHeight));
    const bool changed = GetMinSize().y != height || m_graph->GetMinSize().y != wanted;
    if (!changed)
        return false;
    SetMinSize({kLeastWidth, height});
    m_graph->SetMinSize({kLeastWidth, wanted});
    FitInside();
    return true;
}
