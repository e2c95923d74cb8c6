// What the user chose for a histogram. Limits and the width are physical values.
#pragma once

#include "Engine/Store/ChannelRef.h"

struct eHistogramSettings {
    static constexpr int kHeightInSeconds = 0;
    static constexpr int kHeightInPercent = 1;

    eChannelRef channelX;  ///< whose values are counted
    eChannelRef channelZ;  ///< the filter

    bool enableZMin = false;  ///< discards the samples at which the filter is below `valueZMin`
    double valueZMin = 0;
    bool enableZMax = false;  ///< discards those at which it is at or above `valueZMax`
    double valueZMax = 100;

    bool autoscaleXAxis = true;
    bool autoscaleBins = true;  ///< overrides `autoscaleXAxis` and `widthSelect`
    double valueXMin = 0;
    double valueXMax = 100;

    int normalizeDropdown = kHeightInPercent;
    bool normalize = true;  ///< heights in percent of the counted samples, else in seconds
    bool centeredBins = false;
    bool excludeOutliers = true;  ///< values beyond three standard deviations do not widen an autoscaled range

    bool widthSelect = false;  ///< the width is given, else the count
    double binWidth = 100;
    int binCount = 13;

    bool operator==(const eHistogramSettings&) const = default;
};
