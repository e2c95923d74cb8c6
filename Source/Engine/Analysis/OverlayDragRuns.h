// Drag runs as the overlay draws them: bars along a distance scale.
#pragma once

#include "Engine/Base/Rgb.h"

#include <vector>

class eChannelReader;
struct eOverlayColours;
struct eOverlayLaps;

/// Begins where the piece before it ends.
struct eDragBarPiece {
    int endMetres = 0;
    eRgb colour;
};

using eDragBar = std::vector<eDragBarPiece>;

struct eOverlayDragRuns {
    int lastColumn = 0;          ///< the furthest drag distance that either run reached; at least the first
    std::vector<eDragBar> bars;  ///< the base run's, and then the compared run's
};

/// The laps must exist.
[[nodiscard]] eOverlayDragRuns computeDragRuns(eChannelReader& colourReader, const eOverlayColours& colours,
                                               const eOverlayLaps& laps);

/// Whole metres from the start of a run, negative before it; 0 for an index that is no lap.
[[nodiscard]] int metresIntoRun(int lap, int tick);
