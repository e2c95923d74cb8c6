// The overlay of a drag project: a coloured bar for each run, along a scale with a column at each drag distance.
#pragma once

#include <wx/gdicmn.h>

class wxDC;
struct eCursorTicks;
struct eOverlayData;

void drawDragRuns(wxDC& dc, wxSize size, const eOverlayData& data);

/// A disc on each bar, or beyond its ends. On the distance axis both stand at the same distance.
void drawDragCursorMarkers(wxDC& dc, wxSize size, const eOverlayData& data, const eCursorTicks& cursor);
