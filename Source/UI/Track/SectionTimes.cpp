#include "UI/Track/SectionTimes.h"

#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Store/LogStore.h"
#include "UI/Analysis/LapTimePlot.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Track/SectionGrid.h"
#include "UI/Track/SectionTimesConfigDialog.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr const char* kTitle = "Table Report";

/// By `eSummaryParameter`.
constexpr std::array<const char*, 3> kParameterWords{"min ", "max ", "average "};

void deselectSectors()
{
    theReferenceTrack.selectedSector = theReferenceTrack.sectorCount();
}

void deselectSegments()
{
    theSelectedSegment = theReferenceTrack.segmentCount();
}

}  // namespace

eSectionTimes::eSectionTimes(wxWindow* parent)
    : eContainerPane(parent, kTitle, "sectionTimes"), m_grid(new eSectionGrid(this))
{
    addTool(kPanelPropertiesId, kPanelPropertiesLabel, "properties", [this] { onProperties(); });
    addTool(
        kSectorsId, "Sectors/Segments", "sectors", [this] { onToggleSectors(); }, wxITEM_CHECK);
    setContent(m_grid);
    // In a pane too low for the table's scroll bars, the pane scrolls, and the table keeps them.
    scrollBelowCaption([this] { return leastHeightForScrollBars(*m_grid); });

    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &eSectionTimes::onLabelLeftClick, this);
    for (const auto& type : {wxEVT_GRID_CELL_RIGHT_CLICK, wxEVT_GRID_LABEL_RIGHT_CLICK})
        Bind(type, [this](wxGridEvent&) { showContextMenu(); });

    // The grid sends no event for the room beside its cells.
    for (wxWindow* window : {static_cast<wxWindow*>(this), m_grid->GetGridWindow()})
        window->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { showContextMenu(); });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { requestRebuild(); }, eChartPane::kRebuildId);
}

void eSectionTimes::saveSettings(ePaneSettings& settings) const
{
    settings.setChannel("channel", m_settings.channel);
    settings.setBool("isTime", m_settings.isTime);
    settings.setEnum("parameter", m_settings.parameter);
    settings.setEnum("gradient", m_settings.gradient);
}

void eSectionTimes::loadSettings(const ePaneSettings& settings)
{
    m_settings = {.channel = settings.getChannel("channel"),
                  .parameter = settings.getEnum("parameter", eSummaryParameter::Min, eSummaryParameter::Average),
                  .isTime = settings.getBool("isTime", true),
                  .gradient = settings.getEnum("gradient", eGradient::None, eGradient::DarkToRed)};
    requestRebuild();
}

wxString eSectionTimes::titleText() const
{
    if (m_settings.isTime)
        return wxString(kTitle) + " of Lap Time";
    const wxString name = m_settings.channel.displayName();
    if (m_settings.channel.id == kNoChannel || name == "undefined")
        return kTitle;
    return wxString(kTitle) + " of " + kParameterWords[static_cast<int>(m_settings.parameter)] + name;
}

void eSectionTimes::rebuild(eChangeSet /*changes*/)
{
    resolveChannels();
    setTitle(titleText());
    toolBar().EnableTool(kSectorsId, !theReferenceTrack.isEmpty());
    toolBar().ToggleTool(kSectorsId, m_showSectors);

    m_grid->showTable(buildSectionTable(m_settings, m_showSectors));
    const eSectionTable& table = m_grid->table();
    if (table.layout == eSectionLayout::Sectors)
        deselectSegments();
    else if (table.layout == eSectionLayout::Segments)
        deselectSectors();
    if (m_grid->Show(!table.columns.empty()))
        Layout();
}

void eSectionTimes::onProperties()
{
    eSectionTimesConfigDialog dialog(this, m_settings);
    if (!runPanelProperties(dialog))
        return;
    m_settings = dialog.settings();
    requestRebuild();
}

void eSectionTimes::onToggleSectors()
{
    m_showSectors = !m_showSectors;
    if (m_showSectors) {
        deselectSegments();
    } else {
        deselectSectors();
        focusFirstRunChart(kWholeLap);
    }
    refreshTrackWindow();
    requestRebuild();
}

void eSectionTimes::onLabelLeftClick(wxGridEvent& event)
{
    m_grid->SetFocus();
    if (event.GetCol() < 0) {
        selectSection(event.GetRow());
        return;
    }
    const std::optional<int> lap = m_grid->table().columns[event.GetCol()].lap;
    if (!lap || !theGraphLogWindow)
        return;
    // A comparison's axis shows its two laps only: for another the graph log goes back to the log's time line.
    if (theLogStore.lapComparisonActive && *lap != theLogStore.baseLap && *lap != theLogStore.comparedLap)
        leaveLapComparison();
    theGraphLogWindow->zoomToLap(*lap);
}

void eSectionTimes::selectSection(int row)
{
    if (m_showSectors) {
        theReferenceTrack.selectedSector = row;
        focusFirstRunChart(row);
    } else {
        theSelectedSegment = row;
    }
    if (row >= 0)
        m_grid->SelectRow(row);
    else
        m_grid->ClearSelection();
    refreshTrackWindow();
}

void eSectionTimes::showContextMenu()
{
    SetFocus();
    wxMenu menu;
    menu.Append(kPanelPropertiesId, kPanelPropertiesLabel);
    menu.AppendCheckItem(kSectorsId, "Show sectors")->Check(m_showSectors);
    menu.Enable(kSectorsId, !theReferenceTrack.isEmpty());
    PopupMenu(&menu);
}
