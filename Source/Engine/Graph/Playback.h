// Playback runs the cursor through the log in real time. The graph log takes the steps; all other panes follow.
#pragma once

#include <cstdint>
#include <optional>

/// Sets the store's `playing`, and sends `eChange::Playback` when that changes it. A load stops playback by itself.
void setPlaybackRunning(bool running);

/// True while there is no log. The cursor then ignores keys, clicks, jumps and playback.
[[nodiscard]] bool isLiveLogging();

/// The time from one step to the next.
class ePlaybackClock {
public:
    static constexpr int kFirstStepMs = 50;

    /// Milliseconds since the last call; `kFirstStepMs` at first and after `reset`.
    [[nodiscard]] int step();
    void reset() { m_lastMs.reset(); }

private:
    std::optional<std::int64_t> m_lastMs;
};

struct ePlaybackStep {
    double advance = 0;  ///< in units of the x axis
    bool atEnd = false;
};

/// How far a cursor at that position of the x axis moves in that time. On the distance axis it goes at the base lap's
/// speed, and never stands still.
[[nodiscard]] ePlaybackStep playbackStep(double cursor, int elapsedMs);
