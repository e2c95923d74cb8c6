// Where a raw value of a channel lies in the rows of a plot.
#pragma once

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/LogChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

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

/// The rows of a series' keys, each of which is a raw value times `keysPerValue`: the very rows of
/// `rowOf(key / keysPerValue)`, mostly found with one multiplication and one addition in place of three divisions.
class eKeyRows {
public:
    /// No key lies further from zero than `largestKey`.
    eKeyRows(const eValueMapping& mapping, int keysPerValue, std::int64_t largestKey)
        : m_mapping(mapping), m_keysPerValue(std::max(keysPerValue, 1)), m_lastRow(mapping.plotHeight - 1)
    {
        const eScaling& scaling = mapping.scaling;
        const double rows = std::max(mapping.plotHeight - 1 - 2 * mapping.margin, 1);
        const double range = mapping.maximum - mapping.minimum;
        m_slope = -(rows * scaling.multiplier) / (scaling.divider * m_keysPerValue * range);
        m_intercept = mapping.margin + rows * (1 - (scaling.offset - mapping.minimum) / range);

        // Both ways of reaching a row round at each of their dozen steps, by at most half the epsilon of what the step
        // gives. Summed, the two results differ by less than 32 half epsilons times the rows, times the largest
        // magnitude on the way from a key to its share of the axis, plus the margin: the slack is four times that.
        // Far from the ends of the doubles' range nothing underflows, and the bound holds.
        const double largestValue = static_cast<double>(largestKey) * std::abs(scaling.multiplier) /
                                    (std::abs(scaling.divider) * m_keysPerValue);
        const double spread = largestValue + std::abs(scaling.offset) + std::abs(mapping.minimum);
        m_slack = 64 * std::numeric_limits<double>::epsilon() *
                  (rows * (spread / std::abs(range) + 1) + std::abs(mapping.margin) + 1);
        const auto isModerate = [](double value) {
            return value == 0 || (std::abs(value) > kFarBelow && std::abs(value) < 1 / kFarBelow);
        };
        m_isFast = mapping.plotHeight >= 1 && range != 0 && scaling.divider != 0 && isModerate(range) &&
                   isModerate(scaling.divider) && isModerate(scaling.multiplier) && isModerate(spread) &&
                   largestKey < kExactKeys && std::isfinite(m_slope) && std::isfinite(m_intercept) &&
                   m_slack < kMostSlack;
        m_fitsLanes = m_isFast && largestKey < kLaneKeys;
    }

    /// `rowOf` of each key, into `rows`, which is as long: four keys to a step where the processor can.
    void rowsOf(std::span<const std::int64_t> keys, std::span<int> rows) const;

    /// The same, and into `uncertain` the indexes of the keys whose row may differ from that of a key at most
    /// `spread` from it; others are listed too, though few, where the processor has no vector steps. `spread` must
    /// span less than a row.
    void rowsOf(std::span<const std::int64_t> keys, std::span<int> rows, std::int64_t spread,
                std::vector<std::size_t>& uncertain) const;

    [[nodiscard]] int rowOf(std::int64_t key) const
    {
        if (!m_isFast)
            return exactRowOf(key);
        const double y = m_slope * static_cast<double>(key) + m_intercept;
        // The exact y lies within the slack of this one. Beyond the plot by more than the slack, both are clamped.
        if (y <= -0.5)
            return 0;
        if (y >= m_lastRow + 0.5)
            return m_lastRow;
        // One above, so that truncating is rounding down. Where the ends of twice the slack around it round down
        // alike, so does the exact y, whose row is the next below.
        const double above = y + 1;
        const int low = static_cast<int>(above - 2 * m_slack);
        if (low != static_cast<int>(above + 2 * m_slack))
            return exactRowOf(key);
        return std::max(low - 1, 0);
    }

private:
    static constexpr double kFarBelow = 0x1p-300;
    static constexpr std::int64_t kExactKeys = std::int64_t{1} << 53;  ///< where doubles still hold every integer
    static constexpr std::int64_t kLaneKeys = std::int64_t{1} << 51;   ///< the keys that `rowsOfLanes` converts
    static constexpr double kMostSlack = 0.01;

    /// Out of line, so that the quick way of `rowOf` is small enough to be laid into each loop that asks.
    [[nodiscard]] int exactRowOf(std::int64_t key) const;

    /// The fast way of `rowOf` for the keys of whole steps of four, with the wide vector steps of most processors of
    /// the last decade; how many keys it did. With `kLists`, the same as the `rowsOf` that lists the uncertain keys.
    template <bool kLists>
    [[gnu::target("avx2")]] std::size_t rowsOfLanes(std::span<const std::int64_t> keys, std::span<int> rows,
                                                    std::vector<std::size_t>* uncertain = nullptr,
                                                    std::int64_t spread = 0) const;

    eValueMapping m_mapping;
    int m_keysPerValue;
    int m_lastRow;
    double m_slope = 0;
    double m_intercept = 0;
    double m_slack = 0;
    bool m_isFast = false;
    bool m_fitsLanes = false;  ///< every key is one that `rowsOfLanes` converts exactly
};
