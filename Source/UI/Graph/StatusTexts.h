// The texts on the graph log's tool bar.
#pragma once

#include <wx/string.h>

struct eGraphView;

/// The cursor alone, or the selection's start and its length.
struct eStatusTexts {
    wxString position;
    wxString length;
};

[[nodiscard]] eStatusTexts statusTexts(const eGraphView& view);
[[nodiscard]] wxString zoomText(double zoom);
