#include "UI/Track/TrackWindow.h"

#include "Engine/Laps/SatelliteTracksManager.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Track/LapEditor.h"
#include "UI/Track/MapCanvas.h"
#include "UI/Track/RefTrackWizard.h"
#include "UI/Track/TrackCommands.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr const char* kHideTrackLabel = "Hide reference track";

/// What alters the positions that are drawn.
constexpr eChangeSet kLogChanges{eChange::Store, eChange::ChannelReferences, eChange::Laps};

}  // namespace

eTrackWindow::eTrackWindow(wxWindow* parent, eMapRole role) : eContainerPane(parent), m_role(role)
{
    if (role == eMapRole::Pane)
        createCaption("GPS/Track map", "trackPreview");
    m_canvas = new eMapCanvas(
        *this, [this] { updateTrackTools(); }, role == eMapRole::LapEditor);
    if (role != eMapRole::Preview) {
        buildToolbar();
        m_canvas->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { showContextMenu(); });
    }
    setContent(m_canvas);
    setRebuildTriggers(kLogChanges | eChangeSet{eChange::TrackMap});
    Bind(wxEVT_CHAR_HOOK, &eTrackWindow::onCharHook, this);
    theReferenceTrack.selectedSector = -1;
}

void eTrackWindow::buildToolbar()
{
    addTrackTool(kOpenTrackId, "Open reference track", "openTrack", [this] { openReferenceTrack(this); });
    addTool(kSaveTrackId, "Save reference track", "save", [this] { saveReferenceTrack(this); });
    addTrackTool(kClearTrackId, "Clear reference track", "clearTrack", clearReferenceTrack);
    // The files, the editing and the view: in a narrow pane each group takes a line of its own.
    startToolGroup();
    addTrackTool(kWizardId, "Reference track wizard", "wizard", [this] { runTrackWizard(this); });
    toolBar().SetToolShortHelp(kWizardId, "Create reference track");
    addTrackTool(kEditTrackId, "Edit reference track", "editTrack", [this] { editReferenceTrack(this); });
    startToolGroup();
    addTool(
        kHideTrackId, kHideTrackLabel, "track", [this] { m_canvas->setTrackHidden(!m_canvas->isTrackHidden()); },
        wxITEM_CHECK);
    toolBar().SetToolDisabledBitmap(kHideTrackId, theIconRegistry.getBitmap("trackDisabled"));
    addTool(kCentreOnTrackId, "Center on track", "followCursor", [this] { m_canvas->centreOnTrack(); });
}

void eTrackWindow::addTrackTool(int id, const wxString& label, const wxString& iconName, std::function<void()> command)
{
    addTool(id, label, iconName, [this, command = std::move(command)] {
        // The start editor would hide the new track, and take it back together with a drop that missed.
        m_canvas->leaveStartEditor();
        command();
    });
}

void eTrackWindow::updateTrackTools()
{
    if (m_role == eMapRole::Preview)
        return;
    const bool hasTrack = !theReferenceTrack.isEmpty();
    for (const int id : {kSaveTrackId, kClearTrackId, kEditTrackId})
        toolBarWith(id).EnableTool(id, hasTrack || m_role == eMapRole::Pane);
    toolBarWith(kHideTrackId).ToggleTool(kHideTrackId, m_canvas->isTrackHidden());
    toolBarWith(kHideTrackId).EnableTool(kHideTrackId, hasTrack && !m_canvas->startEditor().isOpen());
}

void eTrackWindow::rebuild(eChangeSet changes)
{
    if (changes.containsAny(kLogChanges))
        m_canvas->readLogs();
    m_canvas->followTrack();
    updateTrackTools();
}

void eTrackWindow::onTick()
{
    m_canvas->followCursor();
    if (theSatelliteTracksManager.countdownDone())
        refreshTrackWindow();
}

void eTrackWindow::showContextMenu()
{
    wxMenu menu;
    menu.AppendCheckItem(kHideTrackId, kHideTrackLabel)->Check(m_canvas->isTrackHidden());
    menu.Enable(kHideTrackId, toolBarWith(kHideTrackId).GetToolEnabled(kHideTrackId));
    menu.Append(kLapEditorId, "Lap Editor")->Enable(m_role == eMapRole::Pane);

    const std::optional<int> choice = popupMenuChoice(*this, menu);
    if (!choice)
        return;
    const int chosen = *choice;
    if (chosen == kHideTrackId)
        m_canvas->setTrackHidden(!m_canvas->isTrackHidden());
    else if (chosen == kLapEditorId)
        CallAfter([] { eLapEditor(mainWindow(), eLapSplittingMethod::Gps).ShowModal(); });
}

void eTrackWindow::onCharHook(wxKeyEvent& event)
{
    if (m_role == eMapRole::LapEditor && event.ControlDown() && event.GetKeyCode() == 'Z')
        m_canvas->revertStartLine();
    else
        event.Skip(!m_canvas->onKey(event));
}
