// The clock that keeps the panes up to date.
#pragma once

#include <functional>

#include <wx/timer.h>

/// A beat is due every 47 ms and runs at the next idle time, after input and painting. Beats that fall due while one
/// waits or runs are dropped.
class eHeartbeat : public wxTimer {
public:
    static constexpr int kPeriodMs = 47;

    explicit eHeartbeat(std::function<void()> beat);

    void Notify() override;

private:
    void onIdle(wxIdleEvent& event);

    std::function<void()> m_beat;
    bool m_due = false;
};
