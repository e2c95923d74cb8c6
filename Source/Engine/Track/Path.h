// The way that a car went, in a local plane, and where it crossed a timing line.
#pragma once

#include "Engine/Track/Projection.h"

#include <optional>
#include <span>
#include <vector>

class eCrossingTimer;

struct ePathPoint {
    int tick = 0;
    ePlanePoint position;
};

/// In time order, with no tick twice.
using ePath = std::vector<ePathPoint>;
using ePathSpan = std::span<const ePathPoint>;

/// The fixes in the frame's plane, without single ones that lie where no car could have gone.
[[nodiscard]] ePath projectFixes(std::span<const eGpsFix> fixes, const eLocalFrame& frame);

/// The points from the last one at or before `startTick` to the first one at or after `endTick`.
[[nodiscard]] ePathSpan pathAround(ePathSpan path, int startTick, int endTick);

/// Whether fixes are missing between two neighbours, so that the straight line between them is a guess.
[[nodiscard]] bool isDropout(const ePathPoint& from, const ePathPoint& to);

/// The metres travelled up to each point. Measured in strides, to which a receiver's jitter adds little.
[[nodiscard]] std::vector<double> travelledDistances(ePathSpan path);

/// The unit vector of travel where the path passes `point`, between its points `index` - 1 and `index`.
[[nodiscard]] ePlanePoint directionOfTravel(ePathSpan path, std::size_t index, ePlanePoint point);

/// The cosine of the angle to a line's direction at which travel still counts: 45 degrees keep out the other road at
/// a crossroads.
inline constexpr double kHeadingTolerance = 0.707;

/// A line through `centre`, square to `direction`.
struct eTimingLine {
    ePlanePoint centre;
    ePlanePoint direction;  ///< unit vector of the travel that counts
    double width = 0;       ///< metres, half of them on either side
};

struct eCrossing {
    double tick = 0;        ///< interpolated between the two points around the line, or as a timer gives it
    std::size_t index = 0;  ///< of the first point beyond the line
    ePlanePoint position;
};

/// The line of that width through `centre`, square to the first passage of the path; none if it never passes.
[[nodiscard]] std::optional<eTimingLine> lineAcrossPath(ePathSpan path, ePlanePoint centre, double width);

/// Every passage over the line in its direction, once each however much the positions jitter about the line. A
/// timer of the same path times each from all the fixes around it.
[[nodiscard]] std::vector<eCrossing> findCrossings(ePathSpan path, const eTimingLine& line,
                                                   const eCrossingTimer* timer = nullptr);

/// The ticks of the crossings that start a lap: those not within ten seconds of the previous one.
[[nodiscard]] std::vector<int> findLapStarts(ePathSpan path, const eTimingLine& line,
                                             const eCrossingTimer* timer = nullptr);
