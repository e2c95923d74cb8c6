// The samples of "cl.timeSlip": by how many ticks the compared lap trails the base lap at the same distance.
#pragma once

#include "Engine/Store/ChannelData.h"
#include "Engine/Store/DistanceTable.h"
#include "Engine/Store/LogLap.h"

#include <span>
#include <vector>

/// Where both laps reach the end of the same section, in ticks from each one's start.
struct eSectionEnd {
    double base = 0;
    double compared = 0;

    bool operator==(const eSectionEnd&) const = default;
};

/// Pairs the section ends of two laps, given in milliseconds from each one's start. None unless both laps have the
/// same number of them. An end that does not come after the one before it in both laps, or that is not inside both
/// laps, is left out.
[[nodiscard]] std::vector<eSectionEnd> commonSectionEnds(std::span<const int> baseMilliseconds,
                                                         std::span<const int> comparedMilliseconds, const eLogLap& base,
                                                         const eLogLap& compared);

/// Adds zeros over the base lap, one a tick.
void createBuffer(eLogChannelData& data, const eLogLap& base);

/// Adds the slip over the compared lap, one sample a tick, each the slip at that tick's end. The section ends (or,
/// without them, the lap's ends) cut both laps into stretches. Two laps never measure quite the same distance over a
/// stretch, so within one the compared lap's share of its own distance is set against the time the base lap took to
/// cover the same share of its own: the slip passes through the difference of the times at each section end, and
/// ends at the difference of the lap times.
void compareLapBuffers(eLogChannelData& data, const eLogLap& compared, const eLogLap& base,
                       const eDistanceTable& distance, std::span<const eSectionEnd> sectionEnds = {});
