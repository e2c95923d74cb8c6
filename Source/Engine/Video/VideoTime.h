// Which moment of the log a video shows. Video times are milliseconds on the log's time line: tick t lies at 2t.
#pragma once

#include <optional>

/// The main player shows the cursor; while laps are compared it shows the base lap, and the other player the compared.
enum class eVideoSide { Main, Comparison };

/// The tick that a side shows for a position of the graph log's x axis, the one at which the graph log reads that
/// side's values. While laps are compared, the position counts time or distance from the start of that side's lap,
/// and the tick stays within the lap: on the time axis the compared lap is moved by its offset, and on the distance
/// axis stretched to the base lap's length, as the graph log draws it. Otherwise it is the tick itself.
[[nodiscard]] int tickShownAt(eVideoSide side, int position);

/// The video time that a side is to show now.
[[nodiscard]] int timeShownBy(eVideoSide side);

/// The position of the x axis that a click on a video time leads to. None for a time outside the base lap of a
/// comparison.
[[nodiscard]] std::optional<int> positionOfVideoTime(int time);
