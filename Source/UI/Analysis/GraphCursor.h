// The main graph log's cursor and selection, for the panes that follow them.
#pragma once

#include "Engine/Analysis/CursorTicks.h"

/// As `cursorTicksAt`; none without a graph log.
[[nodiscard]] eCursorTicks graphCursorTicks(bool keepExcluded = false);

/// As `selectionSteps`; none without a graph log or a selection.
[[nodiscard]] std::optional<eFrameRange> graphSelectionSteps();
