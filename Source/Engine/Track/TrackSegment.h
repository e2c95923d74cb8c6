// One straight or turn of the reference track, and its colours.
#pragma once

#include "Engine/Base/Rgb.h"

/// The values are stored in files.
enum class eSegmentType : std::uint8_t { Straight = 0, TurnRight = 1, TurnLeft = 2 };

struct eTrackSegment {
    int firstPoint = 0;
    int lastPoint = 0;  ///< also the next segment's first
    double length = 0;  ///< metres
    eSegmentType type = eSegmentType::Straight;

    bool operator==(const eTrackSegment&) const = default;
};

[[nodiscard]] eRgb segmentTypeColour(const eTrackSegment& segment);

/// Sets a turn apart from one of the same type before it.
[[nodiscard]] eRgb segmentTypeColourDark(const eTrackSegment& segment);

/// Marks the selected segment.
[[nodiscard]] eRgb segmentTypeColourLight(const eTrackSegment& segment);
