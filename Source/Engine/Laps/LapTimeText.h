// Lap and section times as text.
#pragma once

#include <optional>

#include <wx/string.h>

/// "1:14.500", or "59.500" below a minute.
[[nodiscard]] wxString formatLapTimeMs(unsigned milliseconds);

/// Reads "74.5" or "1:14.5", with either decimal separator, as ticks.
[[nodiscard]] std::optional<int> parseLapTime(const wxString& text);

/// "1:14.50", or "59.50" below a minute; hundredths are rounded up.
[[nodiscard]] wxString formatLapTimeTicks(int ticks);
