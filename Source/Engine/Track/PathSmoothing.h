// The car's position and lateral acceleration, freed of the receiver's jitter.
#pragma once

#include "Engine/Track/Path.h"

struct eSmoothPoint {
    int tick = 0;
    ePlanePoint position;
    double lateralG = 0;  ///< speed squared times curvature; positive in a left turn
};

/// A point at each end of the range, as far as the path reaches, and one for each fix between at which the car
/// has moved on. The smoothing grows with the jitter, and looks a few seconds beyond the range. A path that is to be
/// averaged with others of the same road needs less of it, as their jitter averages out over the passes.
[[nodiscard]] std::vector<eSmoothPoint> smoothPath(ePathSpan path, int startTick, int endTick, int passes = 1);
