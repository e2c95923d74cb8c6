// The strip along the top of the graph log: the laps of all logs, or in a comparison the base lap's sections.
// Coordinates are the canvas's.
#pragma once

#include "UI/Graph/Paint/GraphView.h"

class wxDC;

enum class eLapBandKind { Lap, OutLap, InLap };

struct eLapBand {
    eLapBandKind kind = eLapBandKind::Lap;
    int index = 0;  ///< of the lap in the store; of the log for an out lap or in lap

    bool operator==(const eLapBand&) const = default;
};

/// Never without laps.
[[nodiscard]] bool isInStrip(const eGraphView& view, int y);

/// A log without laps is one out lap.
[[nodiscard]] std::optional<eLapBand> lapStripHitTest(const eGraphView& view, int x);

/// A segment of the reference track, or a drag distance, or -1.
[[nodiscard]] int sectionStripHitTest(const eGraphView& view, int x);

/// The band that the lap strip highlights.
[[nodiscard]] std::optional<eLapBand> lapBandAtCursor(const eGraphView& view);

/// The lines where laps and logs meet, which run down behind the traces.
void drawLapBoundaries(wxDC& dc, const eGraphView& view);
void drawLapStrip(wxDC& dc, const eGraphView& view);
void drawSectionStrip(wxDC& dc, const eGraphView& view);
