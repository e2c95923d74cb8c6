#include "UI/Analysis/ChartPane.h"

#include "UI/Charts/ChartLayout.h"
#include "UI/Charts/ChartPainter.h"
#include "UI/Panes/PaneCanvas.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>

eChartPane::eChartPane(wxWindow* parent, const wxString& title, const wxString& iconName)
    : eContainerPane(parent, title, iconName),
      m_canvas(new ePaneCanvas(*this, [this](wxDC& dc, wxSize size) { paintChart(dc, size, m_chart); }))
{
    addTool(kPanelPropertiesId, kPanelPropertiesLabel, "properties", [this] { showProperties(); });
    setContent(m_canvas);
    m_canvas->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { showContextMenu(); });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { requestRebuild(); }, kRebuildId);
    // A pane too low for its chart scrolls, rather than show a chart that says less or nothing.
    scrollBelowCaption([this] { return leastChartHeight(); });
}

void eChartPane::rebuild(eChangeSet /*changes*/)
{
    resolveChannels();
    m_chart = rebuildChart();
    followLeastContentHeight();
}

int eChartPane::leastChartHeight() const
{
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    return ::leastChartHeight(measure, m_chart, m_canvas->GetClientSize().x);
}

void eChartPane::showContextMenu()
{
    wxMenu menu;
    menu.Append(kPanelPropertiesId, kPanelPropertiesLabel);
    appendMenuItems(menu);
    PopupMenu(&menu);
}

void eChartPane::addToggle(int id, const wxString& label, const wxString& iconName, bool& flag)
{
    const auto flip = [this, &flag] {
        flag = !flag;
        requestRebuild();
    };
    addTool(id, label, iconName, flip, wxITEM_CHECK);
}

void eChartPane::appendToggle(wxMenu& menu, int id, const wxString& label, bool checked, bool enabled)
{
    wxMenuItem* item = menu.AppendCheckItem(id, label);
    item->Check(checked);
    item->Enable(enabled);
}
