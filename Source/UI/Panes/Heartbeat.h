// The clock that keeps the panes up to date.
#pragma once

#include "UI/Theme/QuietTimer.h"

#include <functional>

/// A beat is due every 47 ms and runs at idle priority, after input and painting, but without the toolkit's pass over
/// every window: a beat that finds nothing changed costs only itself. Beats that fall due while one runs, also in an
/// event loop that it runs, or while the event loop only yields, are dropped.
class eHeartbeat {
public:
    static constexpr int kPeriodMs = 47;

    explicit eHeartbeat(std::function<void()> beat);

private:
    void onDue();

    std::function<void()> m_beat;
    eQuietTimer m_timer;
};
