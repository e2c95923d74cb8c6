// What the simulated driver sets out to do.
#pragma once

#include "Engine/Base/ProjectType.h"
#include "Support/Logs/Course.h"

#include <cstdint>

/// Distances are metres along the course, counting on through the laps.
struct eRunPlan {
    eCourse course;
    double start = 0;
    std::vector<double> lines;        ///< where the lap counter advances
    std::vector<double> speedLimits;  ///< m/s for every metre, braking included; the last is 0
    double grip = 1;                  ///< in g
    int rollerGear = 0;               ///< on a dynamometer, the gear of the pull; 0 on the road
    std::uint32_t seed = 0;

    [[nodiscard]] double speedLimitAt(double distance) const;
};

/// A circuit run has an out lap, `laps` timed laps and an in lap. The others have one timed stretch between two
/// lines: the stage, the quarter mile, the pull. The seed varies the driving, never the course.
[[nodiscard]] eRunPlan planRun(eProjectType type, int laps, std::uint32_t seed);
