// What the track views draw alike: lines in a plane, the reference track's outline, its start, pictures and hints.
#pragma once

#include "Engine/Track/Projection.h"
#include "UI/Theme/Colours.h"

#include <initializer_list>
#include <span>

#include <wx/gdicmn.h>

class eMapView;
class wxBitmap;
class wxDC;

inline constexpr eSchemeColour kTrackBackground{{25, 25, 25}, {255, 254, 244}};

/// Of a view that has nothing to show, in both schemes.
inline constexpr eRgb kEmptyViewBackground{64, 64, 64};

[[nodiscard]] inline wxPoint toPoint(ePixelPoint pixel)
{
    return {pixel.x, pixel.y};
}

/// The pixels that the reference track is wide; at least one.
[[nodiscard]] int trackLineWidth(double zoom);

/// Of the start's arrow and flag before they are turned along the track: they reach half its height from the line.
[[nodiscard]] wxSize startArrowSize(double zoom);

/// Joins the points with the context's pen. They may lie any distance outside the window.
void drawPlaneLine(wxDC& dc, std::span<const ePlanePoint> points, const ePlaneView& view);

// These need a view that is anchored on the reference track.

/// Joins the track's points from `first` to `last` with the context's pen. One without a fix breaks the line.
void drawTrackPoints(wxDC& dc, const eMapView& view, int first, int last);
void drawTrackPoints(wxDC& dc, const eLocalFrame& frame, const ePlaneView& view, int first, int last);

/// The chequered strip across the start, with an arrow in the driving direction.
void drawStartArrow(wxDC& dc, const eMapView& view);

/// Stretches the picture over the rectangle, and turns it clockwise about its centre by `radians`.
void drawPicture(wxDC& dc, const wxBitmap& picture, const wxRect& place, double radians = 0);

/// With a thin outline.
void drawDisc(wxDC& dc, ePixelPoint centre, int radius, const wxColour& fill, const wxColour& outline);

inline constexpr int kHintPointSize = 12;
/// The smallest that a hint takes where its own size leaves too little room, and still reads well.
inline constexpr int kSmallestHintPointSize = 8;

/// Bold text in the top left corner, wrapped to a window of that width.
void drawHint(wxDC& dc, const wxString& text, int width, int pointSize = kHintPointSize);

/// The first of the texts that fits on one line of a hint in a window of that width; empty when none does.
[[nodiscard]] wxString hintOnOneLine(wxDC& dc, std::initializer_list<wxString> texts, int width);

/// The height of the band at the top that the hint takes, its margins included.
[[nodiscard]] int hintBandHeight(wxDC& dc, const wxString& text, int width, int pointSize = kHintPointSize);
