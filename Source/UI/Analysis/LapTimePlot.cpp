#include "UI/Analysis/LapTimePlot.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "UI/Analysis/LapTimePlotConfigDialog.h"
#include "UI/Analysis/RunChart.h"
#include "UI/Panes/PaneFactory.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr const char* kFocusLabel = "Focus on...";

int sectorOrWholeLap(int sector)
{
    return sector >= 0 && sector < theReferenceTrack.sectorCount() ? sector : kWholeLap;
}

}  // namespace

eLapTimePlot::eLapTimePlot(wxWindow* parent) : eChartPane(parent, "Run Chart", "graph")
{
    addTool(kFocusMenuId, kFocusLabel, "focusOnSector", [this] { showFocusMenu(); });
    // The modes are a group of their own, which a narrow pane puts on a line below.
    startToolGroup();
    addToggle(kCompareId, "Compare/Append Mode", "compareWhite", m_mode.compare);
    addToggle(kRelativeId, "Absolute/Relative Mode", "delta", m_mode.relative);
}

void eLapTimePlot::setFocusSector(int sector)
{
    m_mode.focusedSector = sectorOrWholeLap(sector);
    requestRebuild();
}

void eLapTimePlot::saveSettings(ePaneSettings& settings) const
{
    settings.setBool("isTime", m_settings.isTime);
    settings.setChannel("channel", m_settings.channel);
    settings.setEnum("parameter", m_settings.parameter);
}

void eLapTimePlot::loadSettings(const ePaneSettings& settings)
{
    m_settings = {.isTime = settings.getBool("isTime", true),
                  .channel = settings.getChannel("channel"),
                  .parameter = settings.getEnum("parameter", eSummaryParameter::Min, eSummaryParameter::Average)};
    requestRebuild();
}

eChart eLapTimePlot::rebuildChart()
{
    m_mode.focusedSector = sectorOrWholeLap(m_mode.focusedSector);
    toolBarWith(kCompareId).ToggleTool(kCompareId, m_mode.compare);
    toolBarWith(kRelativeId).ToggleTool(kRelativeId, m_mode.relative);
    return buildRunChart(computeLapValues(m_settings, m_mode), m_settings, m_mode);
}

void eLapTimePlot::showProperties()
{
    eLapTimePlotConfigDialog dialog(this, m_settings);
    if (runPanelProperties(dialog)) {
        m_settings = dialog.settings();
        requestRebuild();
    }
}

void eLapTimePlot::appendMenuItems(wxMenu& menu)
{
    const bool hasLog = theLogStore.fileCount() > 0;
    appendToggle(menu, kCompareId, "Compare", m_mode.compare, hasLog);
    appendToggle(menu, kRelativeId, "Relative", m_mode.relative, hasLog);
    auto* focusMenu = new wxMenu;
    appendFocusItems(*focusMenu);
    menu.AppendSubMenu(focusMenu, kFocusLabel);
}

void eLapTimePlot::appendFocusItems(wxMenu& menu)
{
    const auto idOf = [](int sector) { return kWholeLapId + sector - kWholeLap; };
    for (int sector = kWholeLap; sector < theReferenceTrack.sectorCount(); ++sector) {
        menu.AppendRadioItem(idOf(sector), sector == kWholeLap ? "Whole lap" : "Sector " + intToString(sector + 1));
        const auto choose = [this, sector](wxCommandEvent&) {
            theReferenceTrack.selectedSector = sector;
            setFocusSector(sector);
            refreshTrackWindow();
        };
        menu.Bind(wxEVT_MENU, choose, idOf(sector));
    }
    menu.Check(idOf(sectorOrWholeLap(theReferenceTrack.selectedSector)), true);

    // The toolkit ignores a click on an item that it takes for checked, but this chart may be showing another sector.
    for (wxMenuItem* item : menu.GetMenuItems())
        item->wxMenuItemBase::Check(false);
}

void eLapTimePlot::showFocusMenu()
{
    wxMenu menu;
    appendFocusItems(menu);
    PopupMenu(&menu);
}

void focusFirstRunChart(int sector)
{
    if (auto* pane = dynamic_cast<eLapTimePlot*>(wxWindow::FindWindowById(findPaneKind("RunChart")->firstWindowId)))
        pane->setFocusSector(sector);
}
