// The pixels of a line drawn through the rows that a reduction found for each column, beside those of a line drawn
// through every sample: the two must be the same.
#pragma once

#include "Engine/Graph/LineRaster.h"
#include "Engine/Graph/SampleSeries.h"
#include "Engine/Graph/ValueMapping.h"

#include <span>
#include <utility>
#include <vector>

/// Pixels of bars in a plot of `width` by `height`, row by row, with room for the pen above and below it. A bar
/// beyond that room is a fault, which `at` reports.
inline std::vector<bool> barPixels(std::span<const ePixelRect> bars, int width, int height)
{
    constexpr int kOverhang = 4;
    std::vector<bool> pixels(static_cast<std::size_t>(width) * (height + 2 * kOverhang));
    for (const ePixelRect& bar : bars) {
        for (int x = std::max(bar.x, 0); x < std::min(bar.x + bar.width, width); ++x) {
            for (int y = bar.y; y < bar.y + bar.height; ++y)
                pixels.at(static_cast<std::size_t>(y + kOverhang) * width + x) = true;
        }
    }
    return pixels;
}

/// Of the line through `rows`, then of the line through each value that `valueOf` gives of the columns' samples,
/// with the same pen.
template <typename ValueOf>
std::pair<std::vector<bool>, std::vector<bool>>
linePixels(std::span<const eColumn> columns, std::span<const eColumnRows> rows, const eValueMapping& mapping,
           const ValueOf& valueOf, int pen, int width)
{
    eLineRaster raster(width);
    std::vector<ePixelRect> traced;
    std::vector<ePixelRect> expected;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto [x, first, end] = columns[i];
        if (end - first == 1)
            raster.lineTo(x, rows[i].first);
        else
            raster.lineThrough(x, rows[i].first, rows[i].lowest, rows[i].highest, rows[i].last);
    }
    raster.finish(pen, traced);
    for (const auto& [x, first, end] : columns) {
        for (int index = first; index < end; ++index)
            raster.lineTo(x, mapping.rowOf(valueOf(index)));
    }
    raster.finish(pen, expected);
    return {barPixels(traced, width, mapping.plotHeight), barPixels(expected, width, mapping.plotHeight)};
}
