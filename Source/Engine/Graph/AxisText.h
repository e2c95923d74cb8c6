// Times and distances as the graph log's ruler and status line write them.
#pragma once

#include <cstdint>

#include <wx/string.h>

/// Like "1:01.500" or "1:02:03". A whole second has no fraction unless it is forced.
[[nodiscard]] wxString formatTimeMs(std::int64_t milliseconds, bool forceMilliseconds);

/// Metres, padded to three places, like "  1.500". A whole metre has no fraction unless it is forced.
[[nodiscard]] wxString formatDistanceMm(std::int64_t millimetres, bool forceDecimals);
