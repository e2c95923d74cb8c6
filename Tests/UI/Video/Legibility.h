// What a test finds wrong with the texts of a picture: cut, on top of each other, or too small to read.
#pragma once

#include "Engine/Analysis/CursorTicks.h"
#include "Support/Gui/RecordingDC.h"

#include <cstdint>
#include <string>
#include <vector>

class eOverlayLayout;

/// Every text inside `bounds`, none on another, none lower than a line of `leastHeight`. The texts from
/// `firstUpward` on read upwards, and their lines are as high as they are wide.
[[nodiscard]] std::vector<std::string> textProblems(const std::vector<eDrawnText>& texts, const wxRect& bounds,
                                                    int leastHeight, std::size_t firstUpward = SIZE_MAX);

/// Draws the layout for the window, gauge by gauge: a shown gauge outside the window or on another, the problems of
/// its texts within it, a shown gauge that left out or shortened its value or its name, and, with `everyGauge`, a
/// gauge that writes and was left out.
[[nodiscard]] std::vector<std::string> layoutProblems(eOverlayLayout& layout, wxSize window, const eCursorTicks& ticks,
                                                      bool everyGauge);

/// Draws each gauge that the fitted layout shows on its own: every pixel that it paints within a margin around its
/// extent, outside that extent. With the extents apart, as `layoutProblems` checks, no gauge paints over another.
[[nodiscard]] std::vector<std::string> paintBeyondExtents(const eOverlayLayout& layout, const eCursorTicks& ticks);
