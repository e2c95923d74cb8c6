// The box that names a turn or straight: alone, above its value, or in a grid with both laps' values and their
// difference.
#pragma once

#include <wx/gdicmn.h>

class wxDC;
struct eOverlayData;

/// The size that all boxes share, in the context's font.
[[nodiscard]] wxSize measureLabelBox(const wxDC& dc, const eOverlayData& data);

void drawLabelBox(wxDC& dc, const eOverlayData& data, int segment, const wxRect& box);
