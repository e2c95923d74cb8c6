// The value scale of one axis: its grid lines, its numbers, or the names of its bits.
#pragma once

#include "Engine/Graph/AxisSteps.h"
#include "UI/Graph/Paint/GraphView.h"

#include <wx/gdicmn.h>

class wxDC;
struct eParamList;
struct eValueRange;

/// The room above an axis's maximum and below its minimum. Scales and traces share it, so that they line up.
[[nodiscard]] int valueMargin();

/// The values that a scale marks over a plot `plotHeight` high: round values about 22 pixels apart at 96 dpi, or in a
/// plot too low for two of those, the multiples of the coarsest round step of which the range holds two.
[[nodiscard]] eValueScale scaleValuesOf(const eValueRange& range, int plotHeight);

/// Between the highest and the lowest of those values.
[[nodiscard]] double scaleValuesSpan(const eValueScale& scale, const eValueRange& range, int plotHeight);

// `plot` is the graph without its axis area. `list` holds the names that all channels of the graph share, or is none.
// The text font must be selected. The numbers are written whole within `rows`: one whose value lies outside them is
// left out, and one that would reach beyond them moves inwards.

void drawValueGrid(wxDC& dc, const wxRect& plot, const eValueRange& range, const eParamList* list);

/// The numbers end at `right`; the names begin at the plot's left edge.
void drawValueScale(wxDC& dc, const wxRect& plot, int right, const eValueRange& range, const eParamList* list,
                    const eRowsInSight& rows = {});

/// Only the numbers, or the masks of the bits, once more over what has been drawn on them since.
void drawValueNumbers(wxDC& dc, const wxRect& plot, int right, const eValueRange& range, const eParamList* list,
                      const eRowsInSight& rows = {});

/// Where `drawValueScale` writes its numbers or the masks of its bits; empty without any.
[[nodiscard]] wxRect valueLabelsExtent(wxDC& dc, const wxRect& plot, int right, const eValueRange& range,
                                       const eParamList* list, const eRowsInSight& rows = {});

/// Where the lanes of a bit field or the rows of a heat map lie.
[[nodiscard]] wxRect laneArea(const wxRect& plot);

/// The y at `part` of `parts` down one of the lanes.
[[nodiscard]] int laneY(const wxRect& plot, int lane, int laneCount, int part, int parts);
