// The lap comparison as the store holds it: which two laps the views compare, and whether they do.
#pragma once

/// The log store holds it as its base, so that these read as the store's own fields, and whoever keeps or restores
/// the comparison takes it as one value.
struct eLapComparisonState {
    bool lapComparisonActive = false;
    int baseLap = 0;  ///< global lap indices
    int comparedLap = 1;
    bool baseLapChosen = false;  ///< the log manager's base and compare toggles
    bool comparedLapChosen = false;

    bool operator==(const eLapComparisonState&) const = default;
};
