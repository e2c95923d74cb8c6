// The colours of the graph log's cursor where a pane shows it as a cross with a fading trace.
#pragma once

#include "UI/Theme/Colours.h"

/// While no laps are compared.
inline constexpr eSchemeColour kCursorCross{{220, 220, 220}, {32, 32, 128}};

/// From the oldest end at 0 to the newest at `length`.
[[nodiscard]] inline wxColour cursorTraceColour(int step, int length)
{
    constexpr eSchemeColour kOldest{{51, 68, 51}, {224, 240, 240}};
    constexpr eSchemeColour kNewest{{40, 237, 40}, {32, 32, 128}};
    const auto between = [=](int oldest, int newest) {
        return static_cast<std::uint8_t>(oldest + step * (newest - oldest) / static_cast<double>(length));
    };
    const eRgb from = kOldest.rgb();
    const eRgb to = kNewest.rgb();
    return {between(from.red, to.red), between(from.green, to.green), between(from.blue, to.blue)};
}
