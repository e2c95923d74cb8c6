// What the track overlay shows: the channels that its user chose, for the laps chosen in the log manager.
#pragma once

#include "Engine/Analysis/SectionStatistics.h"
#include "Engine/Store/ChannelRef.h"

struct eOverlayChannelSettings {
    eChannelRef colourChannel;
    eChannelRef turnChannel;
    eChannelRef straightChannel;
    eSummaryParameter turnParameter = eSummaryParameter::Min;
    eSummaryParameter straightParameter = eSummaryParameter::Min;
    bool turnStraightEqual = true;  ///< straights take the turns' channel and parameter
    bool showLabels = true;

    bool operator==(const eOverlayChannelSettings&) const = default;
};

struct eOverlayLaps {
    int base = 0;                 ///< the first lap where the store names one that does not exist
    bool baseChosen = false;      ///< until it is, the base lap gives only the summaries and the colour range
    std::optional<int> compared;  ///< only while laps are compared

    [[nodiscard]] static eOverlayLaps current();
};
