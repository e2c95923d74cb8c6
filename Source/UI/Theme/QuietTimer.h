// A clock for periodic upkeep that costs nothing beyond the upkeep itself.
#pragma once

#include <functional>

/// Calls its function every period on the GUI thread, at the priority of the toolkit's idle time, after input and
/// painting. Unlike the toolkit's timer it does not wake the toolkit's idle processing, which visits every window: a
/// call that finds nothing to do costs only itself. What the call changes wakes that processing as usual (a queued
/// event, a pane marked stale, an input event). A call that falls due while one runs, also in an event loop that the
/// call runs, is dropped, not queued.
class eQuietTimer {
public:
    explicit eQuietTimer(std::function<void()> onDue);
    ~eQuietTimer();

    eQuietTimer(const eQuietTimer&) = delete;
    eQuietTimer& operator=(const eQuietTimer&) = delete;

    /// Starts it again when it runs. The function may stop and start it.
    void start(int periodMs);
    void stop();
    [[nodiscard]] bool isRunning() const { return m_source != 0; }

private:
    std::function<void()> m_onDue;
    unsigned m_source = 0;
};
