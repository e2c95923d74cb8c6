// The pixels that a buffer's samples cover in a plot. They are those of drawing every sample, but the work follows the
// number of columns.
#pragma once

#include "Engine/Graph/LineRaster.h"
#include "Engine/Graph/SampleSeries.h"
#include "Engine/Graph/TraceColumns.h"
#include "Engine/Graph/ValueMapping.h"

#include <array>

/// Returns the number of segments.
int traceLine(const eSampleSeries& series, std::span<const eColumn> columns, const eValueMapping& mapping,
              eLineRaster& raster);

/// Appends what a square of that side around each sample covers.
void traceMarkers(const eSampleSeries& series, std::span<const eColumn> columns, const eValueMapping& mapping, int side,
                  std::vector<ePixelRect>& squares);

/// The columns from `left` up to `right`.
struct ePixelRun {
    int left = 0;
    int right = 0;

    bool operator==(const ePixelRun&) const = default;
};

/// What the bit lanes of a channel share for each column: the bits set in any and in every sample of it, and those of
/// its last sample and of the sample after it (none after the last column).
struct eBitColumn {
    eBitSeries::eBits bits;
    std::uint32_t last = 0;
    std::uint32_t next = 0;
};

[[nodiscard]] std::vector<eBitColumn> bitColumns(const eBitSeries& series, std::span<const eColumn> columns);

/// For each bit of the series that `bits` has set, into `runs` at the bit's number: each run of samples that have it
/// set, from the x of its first up to that of its last. Where these are the same, it takes the pixel to the left.
/// `summaries` are the `bitColumns` of the columns, whose x must not decrease.
void traceBitRuns(std::uint32_t bits, std::span<const eColumn> columns, std::span<const eBitColumn> summaries,
                  std::array<std::vector<ePixelRun>, 32>& runs);
