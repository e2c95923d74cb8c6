// One number for each lap, as the run chart shows them.
#pragma once

#include "Engine/Analysis/SectionStatistics.h"
#include "Engine/Store/ChannelRef.h"

#include <vector>

/// Which number a lap gets.
struct eRunChartSettings {
    bool isTime = true;  ///< the lap's or sector's time in seconds, else a summary of the channel
    eChannelRef channel;
    eSummaryParameter parameter = eSummaryParameter::Min;
};

/// How the numbers are laid out. It is not saved.
struct eRunChartMode {
    bool compare = false;   ///< the logs lie over each other by their lap numbers, else one after another
    bool relative = false;  ///< values count from the best
    int focusedSector = kWholeLap;
};

struct eLapValue {
    int position = 0;  ///< from 1
    double value = 0;

    bool operator==(const eLapValue&) const = default;
};

struct eLapValues {
    /// One for each log. A lap that is excluded or has no value is left out, but keeps its position.
    std::vector<std::vector<eLapValue>> series;

    /// The smallest and the largest value; absolute in relative mode too.
    double best = std::numeric_limits<double>::max();
    double worst = std::numeric_limits<double>::lowest();

    [[nodiscard]] bool isEmpty() const { return worst < best; }
};

/// The channel must be resolved.
[[nodiscard]] eLapValues computeLapValues(const eRunChartSettings& settings, const eRunChartMode& mode);
