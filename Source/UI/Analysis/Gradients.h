// The conditional formatting of the tables, in the toolkit's colours.
#pragma once

#include "Engine/Analysis/ColourScales.h"

#include <vector>

#include <wx/bitmap.h>

/// Without a gradient, the cell background of the current scheme.
[[nodiscard]] wxColour gradientColour(double x, eGradient gradient);

[[nodiscard]] wxBitmap gradientPreviewBitmap(eGradient gradient);

/// One for each gradient, in the order of their values.
[[nodiscard]] std::vector<wxBitmap> gradientPreviewBitmaps();
