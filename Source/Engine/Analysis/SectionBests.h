// The best lap, the virtual best and the rolling best of a table of section times.
#pragma once

#include <optional>
#include <vector>

/// Times are milliseconds, or `kMissingTime`.
struct eTimedLap {
    std::vector<int> sections;  ///< as many in every lap
    int total = 0;
    int file = 0;
    bool excluded = false;
};

using eTimedLaps = std::vector<eTimedLap>;

/// A lap put together from several: for each section, the lap from which it is taken, if any.
using eCompositeLap = std::vector<std::optional<int>>;

// In all of these an excluded lap and a missing time never win, and of two equal times the earlier does.

[[nodiscard]] std::optional<int> findBestLap(const eTimedLaps& laps);

/// The fastest time of each section.
[[nodiscard]] eCompositeLap computeVirtualBest(const eTimedLaps& laps);

/// The fastest stretch of one lap's length that was really driven: a whole lap, or the end of one and the beginning of
/// the next in the same log.
[[nodiscard]] eCompositeLap computeRollingBest(const eTimedLaps& laps);

/// The sum of the sections that it has; `kMissingTime` when it has none.
[[nodiscard]] int compositeTime(const eTimedLaps& laps, const eCompositeLap& composite);

/// Where each value of a row lies on the gradient, from the one of the smallest magnitude, 0, to that of the largest,
/// 1. A row gets none at all when these two are within a per cent of each other, or the first is the greater.
[[nodiscard]] std::vector<std::optional<double>> rowColourFractions(std::vector<std::optional<double>> values);
