// One lap, stage or run on the tick line.
#pragma once

struct eLogLap {
    int startTick = 0;
    int endTick = 0;       ///< the tick after its last
    int fileIndex = 0;     ///< into the store's `loadedFiles`
    int lapNumber = 0;     ///< as the lap detection gave it; `eLogStore::lapNumberOfLap` is the one to show
    int alignOffset = 0;   ///< ticks by which it is shifted while it is the compared lap
    bool complete = true;  ///< false for a drag run that did not reach the finish

    [[nodiscard]] int duration() const { return endTick - startTick; }

    bool operator==(const eLogLap&) const = default;
};
