// The information boxes that a general option lays over the graphs.
#pragma once

#include <wx/gdicmn.h>

class eMemoryTrace;
class wxDC;

/// In the bottom right corner: the length of the tick line, and the store's memory.
void drawMemoryStatistics(wxDC& dc, const wxRect& area, eMemoryTrace& trace);

/// In the top right corner: the firmware and logger versions of each log. Nothing without a log.
void drawFirmwareInfo(wxDC& dc, const wxRect& area);

/// Below it: the focused window, and what the painting cost.
void drawPaintStatistics(wxDC& dc, const wxRect& area, double seconds);
