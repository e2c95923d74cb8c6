// The time slip of two laps passes through the ends of the sections that the lap table timed for both of them.
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Store/ChannelReader.h"
#include "Support/TestLaps.h"

#include <gtest/gtest.h>

namespace {

/// 402.336 m, the last drag distance, at 10 m/s from the lap's start.
constexpr int kLastDistanceTicks = 20117;

int slipAt(int ticksIntoComparedLap)
{
    return eChannelReader(wxString("cl.timeSlip")).valueAtTick(theLogStore.laps[1].startTick + ticksIntoComparedLap);
}

}  // namespace

// Laps of 1000 m and 1100 m at 36 km/h: spread over the whole lap, the 5 s that the second takes longer are 1829 ticks
// by the last drag distance, which both laps reach at the same time.
TEST(SlipThroughSections, FollowsTheSectionTimesOfBothLapsAndTheirRetiming)
{
    theDesktopType = eProjectType::Drag;
    addTwoLapLog();
    theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
    EXPECT_EQ(slipAt(kLastDistanceTicks), 1829);

    theLapTable.rebuildSectionTimes();
    ASSERT_EQ(theLapTable.sectionEnds(1).size(), 5U);
    EXPECT_EQ(slipAt(kLastDistanceTicks), 0);
    EXPECT_EQ(slipAt(55'000 - 1), 5000);

    // A lap that missed a boundary has no section ends to pass through.
    theLapTable.setSectionTimes({{{100, 200, 300}, {100, kMissingTime, 300}}});
    EXPECT_TRUE(theLapTable.sectionEnds(1).empty());
    theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
    EXPECT_EQ(slipAt(kLastDistanceTicks), 1829);
}
