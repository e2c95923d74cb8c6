// What the tests of the lap model share.
#pragma once

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/LapEditing.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "Support/TestDrives.h"

#include <gmock/gmock.h>

using eTickPairs = std::vector<std::pair<int, int>>;

inline void startProject(eProjectType type = eProjectType::Circuit)
{
    theDesktopType = type;
    declareDriveChannels();
}

inline void placeStartLine(ePlanePoint mercator)
{
    theLapDetector.startPoint = mercator;
    theLapDetector.detectLaps();
}

inline eTickPairs lapTicks()
{
    eTickPairs ticks;
    for (const eLogLap& lap : theLogStore.laps)
        ticks.emplace_back(lap.startTick, lap.endTick);
    return ticks;
}

inline std::vector<int> excludedLaps()
{
    std::vector<int> laps;
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        if (theExcludedRanges.contains(lap))
            laps.push_back(lap);
    }
    return laps;
}

inline void expectLaps(int count, double seconds, double tolerance)
{
    EXPECT_EQ(theLogStore.lapCount(), count);
    for (const eLogLap& lap : theLogStore.laps)
        EXPECT_NEAR(ticksToSeconds(lap.duration()), seconds, tolerance) << "from tick " << lap.startTick;
}

/// Counts the broadcasts of changed laps while it lives.
struct eLapBroadcasts {
    int count = 0;
    eSubscription subscription = theBroadcast.subscribe([this](eChange change) { count += change == eChange::Laps; });
};
