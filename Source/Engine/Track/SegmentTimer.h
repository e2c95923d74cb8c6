// Times laps along the segments of a track.
#pragma once

#include "Engine/Track/Path.h"
#include "Engine/Track/TrackShape.h"

class eSegmentTimer {
public:
    explicit eSegmentTimer(const eTrackShape& track);

    /// The plane in which paths must be given.
    [[nodiscard]] const eLocalFrame& frame() const { return m_frame; }

    /// Where the lap crossed the end of each segment but the last, in order; none for one that it missed. A timer of
    /// the same path times each crossing from all the fixes around it.
    [[nodiscard]] std::vector<std::optional<eCrossing>> crossBoundaries(ePathSpan path, int startTick, int endTick,
                                                                        const eCrossingTimer* timer = nullptr) const;

    /// Whether the lap starts where the track does, crosses every boundary and is about as long.
    [[nodiscard]] bool isFollowedBy(ePathSpan path, int startTick, int endTick) const;

private:
    struct Boundary {
        eTimingLine line;
        double distance = 0;  ///< metres from the start
    };

    eLocalFrame m_frame;  ///< its origin is the track's start
    std::vector<Boundary> m_boundaries;
    double m_length = 0;
};
