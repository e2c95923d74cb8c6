// Draws one channel: a line with or without markers, lanes of bits, or a heat map.
#pragma once

#include "Engine/Graph/GraphContent.h"
#include "Engine/Graph/GraphDisplay.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

/// Line segments and bit runs since the painting began, for the diagnostics box.
inline int theDrawnLineCount = 0;
inline int theDrawnRectCount = 0;

class eFillBatch;

/// What the channels of one graph are drawn into. The caller clips, and flushes the fills while the clip holds.
struct eTraceTarget {
    wxDC& dc;
    eFillBatch& fills;
    wxRect plot;
    eGraphDisplay display;
    eSeriesCache& cache;
};

/// Nothing joins one buffer to the next. A hidden channel is not drawn.
void drawChannelTrace(const eTraceTarget& target, const eTrace& trace, const eLapPass& pass, const wxColour& colour);
