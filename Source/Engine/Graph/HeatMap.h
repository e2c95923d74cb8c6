// An array channel as a picture: one row for each element, coloured by its value.
#pragma once

#include "Engine/Base/Rgb.h"
#include "Engine/Graph/TraceShapes.h"

struct eHeatMap {
    int left = 0;
    std::vector<eArraySample> columns;
};

/// A column shows the mean of its samples; one without any repeats the sample before it. Only what lies in the plot.
[[nodiscard]] eHeatMap traceHeatMap(const eArraySeries& series, std::span<const eColumn> columns, int plotWidth);

using eHeatPalette = std::array<eRgb, 256>;

/// The colour of each byte: blue at the axis's minimum, through green and yellow to red at its maximum.
[[nodiscard]] eHeatPalette buildHeatPalette(const eValueMapping& mapping);
