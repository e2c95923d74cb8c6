// The legend of a graph: its channels' names, and their values at the cursor. The tab must be laid out for the view.
#pragma once

#include "Engine/Graph/GraphContent.h"
#include "UI/Graph/Paint/GraphView.h"
#include "UI/Theme/Colours.h"

class eGraphTab;
class wxDC;

/// One for the whole log; in a comparison the base lap's and then the compared lap's.
[[nodiscard]] std::vector<eCursorReadout> readoutsAtCursor(const eTrace& trace, const eGraphView& view);

/// Where the legend's translucent panels stand; none without channels.
[[nodiscard]] std::vector<wxRect> legendPanels(const eGraphTab& tab, const eGraphView& view, int graph);

/// Whether, in a panel that wide, some of its first rows would keep fewer than a few letters of a name beside the
/// widest values that the row may show. Such rows put their values on a line below the name.
[[nodiscard]] bool namesNeedOwnLines(const eGraphTab& tab, const eGraphView& view, int graph, int panelWidth, int rows);

/// The name as it fits `room` pixels in the DC's font. The channel's own name goes first: what follows it in brackets
/// (an alias's channel, " (client)") is shortened first, before its closing bracket, and then the channel's name at
/// its end; each with "…". Empty where not even a letter and "…" fit.
[[nodiscard]] wxString shortenedLegendName(wxDC& dc, const wxString& name, int room);

/// All that stays while the cursor moves without pushing the panel aside: panels, brackets, icons, names and units.
void drawLegendLabels(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph);

/// The values, and their level marks on the cursor line. The legend's font must be selected.
void drawLegendValues(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph);
