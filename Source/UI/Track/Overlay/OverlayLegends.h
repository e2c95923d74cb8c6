// The overlay's two legends: the colour scale at its right edge, and the laps' names at its top left.
#pragma once

#include <wx/gdicmn.h>

class wxDC;
struct eOverlayColours;
struct eOverlayLaps;

/// The room that the colour legend is given, in pixels.
[[nodiscard]] int colourLegendWidth();

/// A bar with its top, middle and bottom values, and the title written upwards. Nothing for an empty scale.
/// `colourLegendArea` is what it covers, empty for an empty scale.
[[nodiscard]] wxRect colourLegendArea(wxDC& dc, wxSize size, const eOverlayColours& colours, const wxString& title);
void drawColourLegend(wxDC& dc, wxSize size, const eOverlayColours& colours, const wxString& title);

/// Empty, and nothing is drawn, until a base lap is chosen.
[[nodiscard]] wxRect lapLegendArea(const eOverlayLaps& laps);
void drawLapLegend(wxDC& dc, const eOverlayLaps& laps);
