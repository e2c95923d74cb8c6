// Where a raw value of a channel lies in the rows of a plot.
#pragma once

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/LogChannel.h"

#include <algorithm>
#include <cmath>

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
