// An axis of a chart: its bounds, where its ticks lie and what they are called.
#pragma once

#include <vector>

#include <wx/string.h>

/// The first tick lies at the minimum. An axis whose bounds are equal has one tick, in its middle.
struct eNumberAxis {
    double minimum = 0;
    double maximum = 1;
    double fixedTickInterval = 0;  ///< 0 or less for a round one that gives about nine ticks

    std::vector<wxString> fixedLabels;  ///< of the first ticks
    bool timeLabels = false;            ///< the values are seconds, shown like lap times
    int decimals = 2;                   ///< a tick that needs more gets them

    wxString title;           ///< only of a vertical axis
    int minorIntervals = 0;   ///< between two ticks; only of a vertical axis
    bool skipsLabels = true;  ///< where they would overlap; else a horizontal axis turns them upright

    /// The room, at 96 dpi, between the plot's edges and the bounds.
    int marginAtMinimum = 0;
    int marginAtMaximum = 0;

    [[nodiscard]] double tickInterval() const;

    /// 0 for bounds that are not finite or in the wrong order.
    [[nodiscard]] int tickCount() const;
    [[nodiscard]] double valueAtStep(int step) const { return minimum + step * tickInterval(); }
    [[nodiscard]] wxString label(int step) const;

    /// 0 at the minimum and 1 at the maximum.
    [[nodiscard]] double fractionOf(double value) const;
};

/// With as few decimals as show the value among ticks that lie `interval` apart, but within the two limits.
[[nodiscard]] wxString formatTickValue(double value, double interval, int leastDecimals, int mostDecimals);
