#include "UI/Theme/QuietTimer.h"

#include <glib.h>

#include <utility>

namespace {

gboolean dispatch(gpointer onDue)
{
    (*static_cast<std::function<void()>*>(onDue))();
    // When the function stopped the timer, its source is gone already, and this answer is not read.
    return G_SOURCE_CONTINUE;
}

}  // namespace

eQuietTimer::eQuietTimer(std::function<void()> onDue) : m_onDue(std::move(onDue)) {}

eQuietTimer::~eQuietTimer()
{
    stop();
}

void eQuietTimer::start(int periodMs)
{
    stop();
    // The toolkit's idle processing runs at this priority too, below input events and the drawing of windows.
    m_source = g_timeout_add_full(G_PRIORITY_LOW, static_cast<guint>(periodMs), dispatch, &m_onDue, nullptr);
}

void eQuietTimer::stop()
{
    if (m_source != 0)
        g_source_remove(std::exchange(m_source, 0));
}
