// The names and values with which the track overlay labels the turns and straights.
#pragma once

#include "Engine/Analysis/OverlaySettings.h"
#include "Engine/Base/Rgb.h"

#include <vector>

struct eOverlaySegmentSummary {
    wxString name;  ///< "T1", "S1": turns and straights are counted apart
    bool isStraight = false;

    /// Physical; none where the lap has no sample.
    std::optional<double> baseValue;
    std::optional<double> compareValue;

    /// The values of one kind of segment share their decimals. The difference is left empty when all are the same.
    wxString baseText;
    wxString compareText;
    wxString differenceText;
    eRgb differenceColour;

    [[nodiscard]] std::optional<double> difference() const
    {
        return baseValue && compareValue ? std::optional(*baseValue - *compareValue) : std::nullopt;
    }
};

struct eOverlaySummaries {
    std::vector<eOverlaySegmentSummary> segments;  ///< one for each segment of the reference track
    bool hasValues = false;                        ///< only names, unless turns and straights both have samples
};

[[nodiscard]] eOverlaySummaries computeLabelValues(const eOverlayChannelSettings& settings, const eOverlayLaps& laps);

/// With the decimals that the step's leading digit needs, or none for a step of 0 or of 1 and more; halves away from
/// zero.
[[nodiscard]] wxString formatStepValue(double value, double step);

/// For one of several values that spread over `span`.
[[nodiscard]] inline wxString formatSpanValue(double value, double span)
{
    constexpr int kStepsPerSpan = 10;
    return formatStepValue(value, span / kStepsPerSpan);
}
