// Watches the channels whose alarm is on, and says which labels the status bar is to show.
#pragma once

#include "Engine/Base/Rgb.h"

#include <vector>

#include <wx/string.h>

/// From left to right, all in the same colours, which blink.
struct eAlarmLabels {
    std::vector<wxString> texts;
    eRgb background;
    eRgb foreground;
};

/// Alarms are judged at the cursor. A label outlasts its alarm by a second or so; further alarms wait for a free row.
class eAlarmList {
public:
    static constexpr std::size_t kMaxLabels = 8;

    /// To be called whenever a channel's alarm may have been switched on.
    void updateAlarmChannelsList();

    /// The watched slots, ascending.
    [[nodiscard]] const std::vector<int>& alarmChannels() const { return m_alarmChannels; }

    /// To be called once for each heartbeat, by which holding and blinking are timed. It allocates only when
    /// other labels come into view.
    const eAlarmLabels& updateAlarmLabels();

private:
    struct eHeldAlarm {
        int slot = 0;
        int hold = 0;  ///< for how many more updates the label shows
        bool isLabelled = false;
    };

    void hold(int slot);

    std::vector<int> m_alarmChannels;
    std::vector<eHeldAlarm> m_heldAlarms;  ///< in the order they triggered
    eAlarmLabels m_labels;
    int m_blinkPhase = 0;
};

extern eAlarmList theAlarmList;
