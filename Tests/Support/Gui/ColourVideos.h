// Real videos, made with ffmpeg, whose picture tells the second.
#pragma once

#include <optional>
#include <string_view>

#include <wx/string.h>

class wxWindow;

/// Writes a video into the sandbox, at 25 frames a second. Each second is one plain colour, counting on from
/// colour number `firstColour`.
wxString makeColourVideo(std::string_view name, int seconds, int firstColour = 0);

/// Writes a video into the sandbox, at 2 frames a second, each of them a road that runs from the bottom to the
/// horizon, between grass and under a sky, as a camera in a car would see it.
wxString makeRoadVideo(std::string_view name, int seconds);

/// The number, from 0 to 25, of the colour that the screen shows in the middle of the window; none for black.
[[nodiscard]] std::optional<int> videoColourOf(const wxWindow& window);
