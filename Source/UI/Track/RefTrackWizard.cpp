#include "UI/Track/RefTrackWizard.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Laps/LapEditing.h"
#include "Engine/Map/WizardLap.h"
#include "UI/Theme/DialogLayout.h"

namespace {

constexpr int kDialogWidth = 450;
constexpr const char* kNoUsableLap = "At least one full lap with GPS data is needed to generate reference track.";

void explain(const wxString& text)
{
    showMessageBox(text, wxOK | wxICON_EXCLAMATION);
}

}  // namespace

eRefTrackWizard::eRefTrackWizard(wxWindow* map, int lap)
    : ePropertyWindow(wxGetTopLevelParent(map), "Reference track wizard"), m_map(map), m_lap(lap),
      m_rules(theReferenceTrack.rules)
{
    // A rally without lines has only its lap 0.
    const int before = theLapTable.firstLapNumber();
    const int last = lap == 0 ? 0 : std::max(lap, before + countSourceLaps());
    add(eProperty().initInt("Reference lap", &m_lap, std::min(lap, before + 1), last));
    add(eProperty().initFloat("Lateral G for corners", &m_rules.lateralG, 0.05, 2, 0.1, 2));
    add(eProperty().initFloat("Min straight length", &m_rules.minStraight, 1, 200, 0.1, 2));
}

int eRefTrackWizard::ShowModal()
{
    const wxRect map = m_map->GetScreenRect();
    for (const int x : {map.GetLeft() - GetSize().x, map.GetRight()}) {
        if (const wxRect place({x, GetPosition().y}, GetSize()); workArea().Contains(place)) {
            Move(place.GetPosition());
            break;
        }
    }
    return ePropertyWindow::ShowModal();
}

bool eRefTrackWizard::generate()
{
    if (!generateReferenceTrack(m_lap, m_rules))
        return false;
    theLapTable.rebuildSectionTimes();
    return true;
}

void eRefTrackWizard::onOK(wxCommandEvent& event)
{
    if (!generateReferenceTrack(m_lap, m_rules)) {
        explain(kNoUsableLap);
        return;
    }
    theReferenceTrack.wizardLap = m_lap;
    theReferenceTrack.rules = m_rules;
    acceptEditedTrack();
    ePropertyWindow::onOK(event);
}

void runTrackWizard(wxWindow* map)
{
    if (theLapTable.fileCount() == 0) {
        explain("Load the log file to generate a reference track.");
        return;
    }
    const std::optional<int> lap = proposeWizardLap();
    const eLapSnapshot before;
    eRefTrackWizard wizard(map, lap.value_or(0));
    if (!lap || !wizard.generate())
        explain(kNoUsableLap);
    else if (wizard.showModal(kDialogWidth) != wxID_OK)
        before.restore();
}
