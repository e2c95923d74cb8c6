// How a channel's values are distributed over the time that is not excluded.
#pragma once

#include "Engine/Analysis/HistogramBins.h"
#include "Engine/Analysis/HistogramSettings.h"

#include <vector>

/// One bit of a bitfield channel, which is shown as one bin.
struct eHistogramBit {
    wxString name;
    int bit = 0;
};

/// The distribution within one log, or within all logs together.
struct eHistogramSeries {
    int step = 1;  ///< ticks that one counted sample stands for
    std::vector<int> counts;
    int totalCount = 0;  ///< of samples: one may count for several bits

    /// In percent with `normalize`, else in seconds.
    [[nodiscard]] double barHeight(int bin, bool normalize) const;
};

/// All series share the bins. It points at nothing in the store.
struct eHistogram {
    eHistogramBins bins;
    std::vector<eHistogramBit> bits;  ///< one for each bin of a bitfield channel; else none
    std::vector<eHistogramSeries> series;
};

[[nodiscard]] bool channelHasData(const eChannelRef& channel);

/// One series for each log, or one for all. The settings' channels must be resolved.
[[nodiscard]] eHistogram computeHistogram(const eHistogramSettings& settings, bool joinLogs);
