// Where the bins of a histogram lie.
#pragma once

#include "Engine/Channels/LogChannel.h"

struct eHistogramSettings;

/// A channel's raw values, negated if its multiplier is negative, so that they rise with the physical values.
struct eRisingScale {
    eRisingScale() = default;
    explicit eRisingScale(eScaling channelScaling);

    [[nodiscard]] std::int64_t fromSample(int raw) const { return std::int64_t{raw} * direction; }

    /// The nearest one.
    [[nodiscard]] std::int64_t fromPhysical(double value) const { return roundToInt(scaling.toRaw(value)); }
    [[nodiscard]] double physicalPerRaw() const { return scaling.multiplier / scaling.divider; }

    eScaling scaling;
    int direction = 1;
};

/// On a rising scale, with both ends included. It starts empty.
struct eRisingRange {
    std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t maximum = std::numeric_limits<std::int64_t>::min();

    [[nodiscard]] bool isEmpty() const { return maximum < minimum; }
    [[nodiscard]] double span() const { return static_cast<double>(maximum - minimum); }

    void include(eRisingRange other)
    {
        minimum = std::min(minimum, other.minimum);
        maximum = std::max(maximum, other.maximum);
    }

    bool operator==(const eRisingRange&) const = default;
};

/// Bins of equal width, from the range's minimum on. The last may reach beyond its maximum.
struct eHistogramBins {
    static constexpr int kMaxCount = 10'000;

    eRisingScale scale;
    eRisingRange range;  ///< of the values that are counted
    double width = 1;    ///< in raw units
    int count = 0;

    /// For a value within the range.
    [[nodiscard]] int indexOf(std::int64_t value) const
    {
        constexpr double kOnTheEdge = 1e-9;
        return std::min(static_cast<int>(static_cast<double>(value - range.minimum) / width + kOnTheEdge), count - 1);
    }

    /// The lower edge of a bin.
    [[nodiscard]] double physicalEdge(int index) const
    {
        return scale.scaling.toPhysical(static_cast<double>(range.minimum) + index * width);
    }
    [[nodiscard]] double physicalWidth() const { return width * scale.physicalPerRaw(); }
    [[nodiscard]] double physicalMin() const { return physicalEdge(0); }
    [[nodiscard]] double physicalMax() const { return scale.scaling.toPhysical(static_cast<double>(range.maximum)); }
};

/// Round bins around the data: one for constant data, and none for an empty range.
[[nodiscard]] eHistogramBins autoscaleBins(const eRisingScale& scale, eRisingRange data);

/// The bins that the settings ask for. What is unusable in them is autoscaled.
[[nodiscard]] eHistogramBins buildBins(const eHistogramSettings& settings, const eRisingScale& scale,
                                       eRisingRange data);
