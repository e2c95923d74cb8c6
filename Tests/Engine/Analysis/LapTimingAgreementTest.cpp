// Lap times, section times, the bests, the run chart and the time slip all come from the same crossings of the lines,
// so they agree to the tick, and to the millisecond where a section line cuts a tick.
#include "Engine/Analysis/LapValues.h"
#include "Engine/Analysis/SectionTable.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/LapTimeText.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestDrives.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLaps = 8;

int lapMilliseconds(int lap)
{
    return theLogStore.laps[lap].duration() * kMillisecondsPerTick;
}

/// The milliseconds from the log's start to where the lap crossed the end of a section.
int crossedAt(int lap, int section)
{
    return theLogStore.laps[lap].startTick * kMillisecondsPerTick + theLapTable.sectionTimeAt(lap, section);
}

const eSectionColumn& columnNamed(const eSectionTable& table, const wxString& label)
{
    const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                    [&](const eSectionColumn& column) { return column.label == label; });
    EXPECT_NE(found, table.columns.end()) << label;
    return *found;
}

}  // namespace

TEST(LapTimingAgreement, EveryViewTellsTheSameTimesFromTheSameCrossings)
{
    theDesktopType = eProjectType::Circuit;
    declareDriveChannels();
    theReferenceTrack.clear();
    const eDrive drive = {.laps = kLaps, .hertz = 25, .noise = 0.7, .firstCount = -1};
    addDrive(drive);
    theLapDetector.startPoint = drive.mercatorAt(0);
    theLapDetector.detectLaps();
    theReferenceTrack.ensureForLaps();
    ASSERT_EQ(theLogStore.lapCount(), kLaps);
    ASSERT_FALSE(theReferenceTrack.isEmpty());
    const int sections = theReferenceTrack.segmentCount();

    // The sections and sectors of each lap add up to it, and the lap ends where the next begins.
    std::vector<int> best(sections, std::numeric_limits<int>::max());
    for (int lap = 0; lap < kLaps; ++lap) {
        SCOPED_TRACE(lap);
        int sum = 0;
        for (int section = 0; section < sections; ++section) {
            const int duration = theLapTable.sectionDuration(lap, section);
            ASSERT_GT(duration, 0);
            sum += duration;
            best[section] = std::min(best[section], duration);
        }
        EXPECT_EQ(sum, lapMilliseconds(lap));
        int sectors = 0;
        for (int sector = 0; sector < theReferenceTrack.sectorCount(); ++sector)
            sectors += theLapTable.sectorDuration(lap, sector);
        EXPECT_EQ(sectors, lapMilliseconds(lap));
        if (lap > 0)
            EXPECT_EQ(theLogStore.laps[lap].startTick, theLogStore.laps[lap - 1].endTick);
    }

    // The table's totals, its virtual best, and its rolling best: the fastest lap's length really driven, from a
    // line to the same line one lap later.
    const eSectionTable table = buildSectionTable({}, false);
    for (int lap = 0; lap < kLaps; ++lap)
        EXPECT_EQ(columnNamed(table, "Lap " + theLapTable.lapLabel(lap)).cells.back().text,
                  formatLapTimeMs(lapMilliseconds(lap)));
    int virtualBest = 0;
    for (const int time : best)
        virtualBest += time;
    EXPECT_EQ(columnNamed(table, "Virtual best").cells.back().text, formatLapTimeMs(virtualBest));
    int rollingBest = std::numeric_limits<int>::max();
    for (int lap = 0; lap < kLaps; ++lap) {
        rollingBest = std::min(rollingBest, lapMilliseconds(lap));
        for (int section = 0; lap + 1 < kLaps && section < sections; ++section)
            rollingBest = std::min(rollingBest, crossedAt(lap + 1, section) - crossedAt(lap, section));
    }
    EXPECT_EQ(columnNamed(table, "Rolling best").cells.back().text, formatLapTimeMs(rollingBest));

    // The run chart.
    const eLapValues chart = computeLapValues({}, {});
    ASSERT_EQ(chart.series.size(), 1U);
    ASSERT_EQ(chart.series[0].size(), static_cast<std::size_t>(kLaps));
    for (int lap = 0; lap < kLaps; ++lap)
        EXPECT_EQ(chart.series[0][lap].value * 1000, lapMilliseconds(lap)) << lap;

    // The time slip of every lap against the best ends at the difference of their times.
    const int base = theLapTable.bestLapOfFile(0)->lap;
    for (int lap = 0; lap < kLaps; ++lap) {
        if (lap == base)
            continue;
        theLogStore.compareLaps(base, lap, eXAxisMode::Time, false, eSpeedSource::Gps);
        const eLogLap& compared = theLogStore.laps[lap];
        EXPECT_EQ(eChannelReader(wxString("cl.timeSlip")).valueAtTick(compared.endTick - 1),
                  compared.duration() - theLogStore.laps[base].duration())
            << lap;
    }
    theLogStore.endLapComparison();
}
