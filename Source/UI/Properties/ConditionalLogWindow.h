// The dialog with the limits of conditional logging. Its values last only while it is open.
#pragma once

#include "UI/Properties/PropertyWindow.h"

class eConditionalLogWindow : public ePropertyWindow {
public:
    /// What the modal run ends with on OK.
    static constexpr int kConfirmed = 1;

    eConditionalLogWindow(wxWindow* parent, const wxString& title);

private:
    struct eLimits {
        int minimum = 0;
        int maximum = 0;
    };

    void addLimits(const wxString& quantity, eLimits& limits, int highest, int step);

    bool m_enabled = false;
    eLimits m_rpm;
    eLimits m_throttle;
    eLimits m_manifoldPressure;
};

/// Runs "Conditional log" over the main frame.
void showConditionalLogDialog();
