#include "UI/Track/LapEditor.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LapTimeText.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Store/StoreDiagnostics.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Track/MapCanvas.h"
#include "UI/Track/TrackWindow.h"

#include <wx/listctrl.h>
#include <wx/tglbtn.h>

namespace {

wxString timeText(int ticks)
{
    return formatLapTimeMs(static_cast<unsigned>(ticks) * (1000 / kTicksPerSecond));
}

bool reportRefusal(bool edited)
{
    if (!edited)
        showMessageBox("A lap cannot be empty, leave its log or overlap another lap.", wxOK | wxICON_EXCLAMATION);
    return edited;
}

}  // namespace

eLapEditor::eLapEditor(wxWindow* parent, eLapSplittingMethod method)
    : eLapModelDialog(parent, "Lap Editor", "lap_editor.html"),
      m_laps(addList({{"Log", 45}, {"Lap", 45, true}, {"Start", 90, true}, {"Time", 90, true}})),
      m_subscription(theBroadcast.subscribe([this](eChange change) {
          if (change == eChange::Laps)
              listLaps();
      }))
{
    if (method == eLapSplittingMethod::GraphLog)
        buildGraphLog();
    else
        buildMap();
    listLaps();
}

void eLapEditor::buildGraphLog()
{
    // Only outside a comparison is the cursor a tick.
    leaveLapComparison();
    m_graphLog = new eGraphLogWindow(this, eGraphLogRole::Embedded);
    if (theGraphLogWindow)
        m_graphLog->loadSettings(theGraphLogWindow->currentSettings());
    m_laps->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { m_graphLog->zoomToLap(selectedLap()); });

    addButton(
        kInsertStartId, "Insert lap start at cursor", [this] { insertStartAtCursor(); },
        [] { return theLogStore.fileCount() > 0; });
    const auto addEdit = [this](int id, const wxString& label, std::function<bool(int lap)> edit) {
        addButton(
            id, label, [this, edit = std::move(edit)] { reportRefusal(edit(selectedLap())); },
            [this] { return theLogStore.isLap(selectedLap()); });
    };
    addEdit(kMoveStartId, "Move lap start to cursor", [this](int lap) { return moveLapStart(lap, cursorTick()); });
    addEdit(kMoveEndId, "Move lap end to cursor", [this](int lap) { return moveLapEnd(lap, cursorTick()); });
    addEdit(kDeleteStartId, "Delete lap start", deleteLapStart);
    addEdit(kDeleteEndId, "Delete lap end", deleteLapEnd);
    setView(m_graphLog);
}

void eLapEditor::buildMap()
{
    m_map = new eTrackWindow(this, eMapRole::LapEditor);
    eMapCanvas* canvas = &m_map->canvas();

    auto* startPoint = new wxToggleButton(this, kStartPointId,
                                          eStartLineEditor::hasFinish() ? "Set start and finish" : "Set start point");
    startPoint->SetToolTip("Drag the handle onto the driven line. The keys 1, 2 and 3 set the line's width.");
    startPoint->Bind(wxEVT_TOGGLEBUTTON,
                     [canvas](wxCommandEvent&) { canvas->setStartEditorMode(!canvas->startEditor().isOpen()); });
    addControl(startPoint, [canvas] { return canvas->view().gpsBoundsValid(); });
    startPoint->Bind(wxEVT_UPDATE_UI, [canvas](wxUpdateUIEvent& event) {
        event.Check(canvas->startEditor().isOpen());
        event.Skip();
    });
    addButton(
        kRevertId, "Revert", [canvas] { canvas->revertStartLine(); },
        [canvas] { return canvas->startEditor().canRevert(); });
    setView(m_map);
}

void eLapEditor::listLaps()
{
    eTextRows rows;
    for (int index = 0; index < theLogStore.lapCount(); ++index) {
        const eLogLap& lap = theLogStore.laps[index];
        rows.push_back({logLetter(lap.fileIndex), formatText("%d", theLogStore.lapNumberOfLap(index) + 1),
                        timeText(lap.startTick - theLapTable.span(lap.fileIndex).startTick), timeText(lap.duration())});
    }
    setRows(*m_laps, rows);
}

int eLapEditor::selectedLap() const
{
    return static_cast<int>(m_laps->GetFirstSelected());
}

int eLapEditor::cursorTick() const
{
    return truncateToInt(m_graphLog->cursor());
}

void eLapEditor::insertStartAtCursor()
{
    if (reportRefusal(insertLapStart(cursorTick())))
        selectRow(*m_laps, std::min(theLogStore.firstLapEndingAfter(cursorTick()), theLogStore.lapCount() - 1));
}

void eLapEditor::accept()
{
    if (m_map)
        m_map->canvas().setStartEditorMode(false);
    dumpLaps(theLogStore);
}
