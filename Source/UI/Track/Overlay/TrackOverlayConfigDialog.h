// The track overlay's "Panel properties".
#pragma once

#include "Engine/Analysis/OverlaySettings.h"
#include "UI/Properties/PropertyWindow.h"

class eTrackOverlayConfigDialog : public ePropertyWindow {
public:
    /// A drag project has no turns to label.
    eTrackOverlayConfigDialog(wxWindow* parent, eOverlayChannelSettings settings, bool isDrag);

    [[nodiscard]] const eOverlayChannelSettings& settings() const { return m_settings; }

    void onPropertyChanged(eProperty* row) override;

private:
    eOverlayChannelSettings m_settings;
    eProperty* m_equalRow = nullptr;
    eProperty* m_straightChannelRow = nullptr;
    eProperty* m_straightParameterRow = nullptr;
};
