#include "UI/Panes/Heartbeat.h"

#include <wx/app.h>

eHeartbeat::eHeartbeat(std::function<void()> beat) : m_beat(std::move(beat))
{
    wxTheApp->Bind(wxEVT_IDLE, &eHeartbeat::onIdle, this);
    Start(kPeriodMs);
}

void eHeartbeat::Notify()
{
    m_due = true;
    wxWakeUpIdle();
}

void eHeartbeat::onIdle(wxIdleEvent& event)
{
    event.Skip();
    if (std::exchange(m_due, false))
        m_beat();
}
