// The fonts and the shading that all graph logs share.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

class wxDC;

/// The fonts become copies of this one. Until then they are copies of the system's.
void initGraphLogResources(const wxFont& baseFont);

[[nodiscard]] wxFont graphScaleFont();
[[nodiscard]] wxFont graphLegendFont();
[[nodiscard]] int legendRowHeight();

/// The height of a line in the scale font.
[[nodiscard]] int scaleLineHeight();

/// Shades a rectangle: grey as behind a legend, or darker as over an excluded range.
void drawMarkerBitmap(wxDC& dc, const wxRect& area, bool darker);
