#include "UI/Panes/Heartbeat.h"

#include <wx/evtloop.h>

eHeartbeat::eHeartbeat(std::function<void()> beat) : m_beat(std::move(beat)), m_timer([this] { onDue(); })
{
    m_timer.start(kPeriodMs);
}

void eHeartbeat::onDue()
{
    // A yield runs inside some handler, which a beat must not overtake.
    if (const wxEventLoopBase* loop = wxEventLoopBase::GetActive(); loop && !loop->IsYielding())
        m_beat();
}
