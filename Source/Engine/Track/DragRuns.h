// Finds and times drag runs in a record of the car's speed.
#pragma once

#include <array>
#include <span>
#include <vector>

inline constexpr int kDragDistanceCount = 5;

/// Metres.
inline constexpr std::array<double, kDragDistanceCount> eDragDistances = {18.288, 100.584, 201.168, 304.8, 402.336};
inline constexpr std::array<const char*, kDragDistanceCount> eDragDistanceNames = {"60 ft", "330 ft", "1/8 mile",
                                                                                   "1000 ft", "1/4 mile"};

struct eSpeedSample {
    int tick = 0;
    double speed = 0;  ///< m/s
};

struct eDragRun {
    int startTick = 0;
    int endTick = 0;
    bool complete = false;  ///< it ends at the last distance, not because the car stopped or the log ended
};

/// Creeping a few metres up to the line is no run.
[[nodiscard]] std::vector<eDragRun> findDragRuns(std::span<const eSpeedSample> samples);

/// The ticks at which a run reaches the drag distances, as far as it does.
[[nodiscard]] std::vector<int> dragDistanceTicks(std::span<const eSpeedSample> samples, int startTick, int endTick);
