// The pixels that a buffer's samples cover in a plot. They are those of drawing every sample, but the work follows the
// number of columns.
#pragma once

#include "Engine/Channels/LogChannel.h"
#include "Engine/Graph/LineRaster.h"
#include "Engine/Graph/SampleSeries.h"
#include "Engine/Graph/TraceColumns.h"

#include <array>

/// From raw values to pixels below the plot's top.
struct eValueMapping {
    /// At 96 dpi: half a line of the scale's text.
    static constexpr int kMargin = 7;

    eScaling scaling;
    double minimum = 0;
    double maximum = 1;
    int plotHeight = 1;
    int margin = kMargin;  ///< left free above the axis's maximum and below its minimum

    [[nodiscard]] int yOf(double raw) const
    {
        const double share = (scaling.toPhysical(raw) - minimum) / (maximum - minimum);
        return truncateToInt(margin + std::max(plotHeight - 1 - 2 * margin, 1) * (1 - share));
    }

    /// Kept within the plot.
    [[nodiscard]] int rowOf(double raw) const { return std::max(std::min(yOf(raw), plotHeight - 1), 0); }

    /// How far `yOf` moves, before it is rounded, for a raw step of one.
    [[nodiscard]] double rowsPerRawUnit() const
    {
        return std::abs(std::max(plotHeight - 1 - 2 * margin, 1) * scaling.multiplier / scaling.divider /
                        (maximum - minimum));
    }
};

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
