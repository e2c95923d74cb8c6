// The information boxes over the graphs. All but the firmware box wait for a general option.
#pragma once

#include <span>

#include <wx/gdicmn.h>

class eMemoryTrace;
class wxDC;

/// In the bottom right corner: the length of the tick line, and the store's memory.
void drawMemoryStatistics(wxDC& dc, const wxRect& area, eMemoryTrace& trace);

/// In the top right corner, or below what it would cover there: the firmware and logger versions of each log.
/// `keepClear` lies from top to bottom. It hides at most half the height of each of `plots`, the graphs' parts under
/// their legends, so that a low graph's trace stays in sight. Nothing without a log, or where the area has no room
/// for it so.
void drawFirmwareInfo(wxDC& dc, const wxRect& area, std::span<const wxRect> keepClear = {},
                      std::span<const wxRect> plots = {});

/// Where `drawFirmwareInfo` draws its box; empty where it draws none.
[[nodiscard]] wxRect firmwareBox(wxDC& dc, const wxRect& area, std::span<const wxRect> keepClear = {},
                                 std::span<const wxRect> plots = {});

/// Below it: the focused window, and what the painting cost.
void drawPaintStatistics(wxDC& dc, const wxRect& area, double seconds, std::span<const wxRect> keepClear = {},
                         std::span<const wxRect> plots = {});
