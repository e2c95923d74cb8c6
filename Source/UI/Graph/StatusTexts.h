// The texts on the graph log's tool bar.
#pragma once

#include <cstdint>

#include <wx/string.h>

struct eGraphView;

/// What the two status texts show, in the whole milliseconds or millimetres of the texts: cheap to take and to
/// compare on every heartbeat, so that the texts are built only when one of these changes.
struct eStatusValues {
    bool byDistance = false;
    bool selection = false;
    std::int64_t position = 0;  ///< the cursor, or the selection's start
    std::int64_t length = 0;    ///< of the selection

    bool operator==(const eStatusValues&) const = default;
};

/// The cursor alone, or the selection's start and its length.
struct eStatusTexts {
    wxString position;
    wxString length;
};

[[nodiscard]] eStatusValues statusValues(const eGraphView& view);
[[nodiscard]] eStatusTexts statusTexts(const eStatusValues& values);
[[nodiscard]] inline eStatusTexts statusTexts(const eGraphView& view)
{
    return statusTexts(statusValues(view));
}

[[nodiscard]] wxString zoomText(double zoom);
