// The dialog for one channel's colour, display filter and alarm.
#pragma once

#include "Engine/Channels/ChannelId.h"
#include "Engine/Channels/LogChannel.h"
#include "UI/Properties/PropertyWindow.h"

/// Every change goes into the channel at once, and no way of closing takes it back.
class eLogChannelWindow2 : public ePropertyWindow {
public:
    /// Of a bit, it edits the whole channel.
    eLogChannelWindow2(wxWindow* parent, const wxString& title, eChannelId id);

    void onPropertyChanged(eProperty* row) override;

private:
    void onOK(wxCommandEvent& event) override;
    void onCancel(wxCommandEvent& event) override;
    void updateAlarmRows();

    int m_slot;
    eChannelDisplaySettings m_settings;   ///< what the rows edit
    std::vector<eProperty*> m_alarmRows;  ///< the condition and the value
};

/// Runs "Channel Properties" over the main frame, for an alias on its target. Does nothing for no channel.
void showChannelProperties(eChannelId id);
