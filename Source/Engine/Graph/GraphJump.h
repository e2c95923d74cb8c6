// Where the graph log goes for a lap, a log or a section: positions on its x axis. None for what does not exist.
#pragma once

#include <optional>

struct eAxisRange {
    double start = 0;
    double end = 0;

    bool operator==(const eAxisRange&) const = default;
};

struct eGraphJump {
    double cursor = 0;
    std::optional<eAxisRange> range;  ///< to fill the view with; none keeps the zoom
};

/// From the start of lap `a`, over the length of the longer lap. `b` need not exist.
[[nodiscard]] std::optional<eAxisRange> rangeOfLaps(int a, int b);

[[nodiscard]] std::optional<eGraphJump> jumpToLap(int lap);

/// These three have no range while laps are compared. A log without laps is one out lap, and has no in lap.
[[nodiscard]] std::optional<eGraphJump> jumpToLogFile(int file);
[[nodiscard]] std::optional<eGraphJump> jumpToOutLap(int file);
[[nodiscard]] std::optional<eGraphJump> jumpToInLap(int file);

/// Sections of the base lap of a comparison, in either order; a negative `last` stands for `first`.
[[nodiscard]] std::optional<eGraphJump> jumpToSections(int first, int last);
