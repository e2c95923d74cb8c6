// Everything that the track overlay draws. It holds no reader, so it stays safe to use when the logs change.
#pragma once

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Analysis/OverlayColours.h"
#include "Engine/Analysis/OverlayDragRuns.h"
#include "Engine/Analysis/OverlaySummaries.h"
#include "Engine/Analysis/OverlayTrack.h"

enum class eOverlayContent { NoLaps, NoTrack, NoBaseRun, Track, DragRuns };

struct eOverlayData {
    eOverlayContent content = eOverlayContent::NoLaps;
    eOverlayLaps laps;
    eOverlayColours colours;

    /// Each is empty unless the content is of its kind.
    eOverlayTrack track;
    eOverlaySummaries summaries;
    eOverlayDragRuns dragRuns;
};

[[nodiscard]] eOverlayData computeOverlay(const eOverlayChannelSettings& settings);

/// Where the laps are at a position of the graph log's x axis. The compared lap is taken at the same elapsed time,
/// whatever the axis, and so shows who is ahead.
[[nodiscard]] eCursorTicks overlayCursorTicks(const eOverlayLaps& laps, double position);
