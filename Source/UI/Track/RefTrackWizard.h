// The dialog that makes the reference track from a lap.
#pragma once

#include "Engine/Track/TrackGenerator.h"
#include "UI/Properties/PropertyWindow.h"

/// Every change makes the track anew, for the views behind the dialog to show. OK keeps the three values in it.
class eRefTrackWizard : public ePropertyWindow {
public:
    eRefTrackWizard(wxWindow* map, int lap);

    /// Beside the map, where the screen has room for that.
    int ShowModal() override;

    /// False when the lap has too little GPS; the track is then as before.
    bool generate();

    void onPropertyChanged(eProperty*) override { generate(); }

private:
    [[nodiscard]] int getDefaultSplitterPosition() const override { return 120; }
    void onOK(wxCommandEvent& event) override;

    wxWindow* m_map;
    int m_lap;
    eTurnRules m_rules;
};

/// Runs the wizard, or tells the user what it lacks. Unless it is accepted, nothing changes.
void runTrackWizard(wxWindow* map);
