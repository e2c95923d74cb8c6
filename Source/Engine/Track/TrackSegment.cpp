#include "Engine/Track/TrackSegment.h"

#include "Engine/Base/Saturate.h"

namespace {

eRgb shaded(eRgb colour, double factor)
{
    const auto scale = [factor](std::uint8_t value) { return truncateToInt<std::uint8_t>(value * factor); };
    return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

}  // namespace

eRgb segmentTypeColour(const eTrackSegment& segment)
{
    switch (segment.type) {
    case eSegmentType::TurnRight: return {214, 96, 77};
    case eSegmentType::TurnLeft: return {82, 139, 208};
    case eSegmentType::Straight: break;
    }
    return {98, 166, 92};
}

eRgb segmentTypeColourDark(const eTrackSegment& segment)
{
    return shaded(segmentTypeColour(segment), 0.7);
}

eRgb segmentTypeColourLight(const eTrackSegment& segment)
{
    return shaded(segmentTypeColour(segment), 1.4);
}
