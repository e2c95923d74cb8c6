// The overlay's coloured lines along the reference track, and what is marked on them.
#pragma once

#include "Engine/Track/Projection.h"
#include "UI/Track/Overlay/OverlayLabelRoom.h"

#include <optional>

class eOverlayView;
class wxDC;
struct eCursorTicks;
struct eOverlayData;
struct eOverlayLaps;

/// Where the compared lap's line passes a point: on its right, two line widths away. None without a fix.
[[nodiscard]] std::optional<ePlanePoint> compareLineAt(const eOverlayData& data, const eOverlayView& view, int point);

/// How many pixels beside the base lap's line the lines, the segment marks and the cursor's markers reach at a zoom.
[[nodiscard]] int lapLinesReach(const eOverlayLaps& laps, double zoom);

/// What the lap lines and the segment marks cover in the picture.
[[nodiscard]] std::vector<eDrawnLine> drawnLines(const eOverlayData& data, const eOverlayView& view);

/// Across the lines, where each segment begins.
void drawSegmentMarks(wxDC& dc, const eOverlayData& data, const eOverlayView& view);

/// The base lap's and, while laps are compared, the compared lap's.
void drawLapLines(wxDC& dc, const eOverlayData& data, const eOverlayView& view);

/// A disc on each line. There are none until a base lap is chosen.
void drawCursorMarkers(wxDC& dc, const eOverlayData& data, const eOverlayView& view, const eCursorTicks& cursor);
