#include "Engine/Video/VideoTime.h"

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// A lap driven at one speed throughout.
struct eDrivenLap {
    int start;
    int end;
    double metresPerSecond;

    [[nodiscard]] double metres() const { return (end - start) * metresPerSecond / kTicksPerSecond; }

    /// Where the car was that far into the lap; past its end, the lap's last tick.
    [[nodiscard]] int tickAfter(double metres) const
    {
        return std::clamp(start + static_cast<int>(std::lround(metres / metresPerSecond * kTicksPerSecond)), start,
                          end - 1);
    }
};

// 10 m/s up to 110 s and 20 m/s after: laps of 1000 m and 960 m, and the next lap beyond.
constexpr std::array kLaps{eDrivenLap{5000, 55'000, 10}, eDrivenLap{55'000, 79'000, 20},
                           eDrivenLap{79'000, 100'000, 20}};

void addThreeLapLog()
{
    declareChannels({{.name = "ecu.speed", .unit = "km/h"}});
    addTestLog(100'000);
    fillChannelWith("ecu.speed", 50, [](double seconds) { return seconds < 110 ? 36 : 72; });
    addTestLaps({kLaps[0].start, kLaps[1].start, kLaps[2].start, kLaps[2].end});
}

struct eCase {
    eXAxisMode axis;
    int base;
    int compared;
    int offset;  ///< of the compared lap, on the time axis
    int position;
};

}  // namespace

TEST(VideoTime, EachSideShowsWhatTheGraphLogReadsAndStaysWithinItsLap)
{
    addThreeLapLog();
    const auto time = eXAxisMode::Time;
    const auto distance = eXAxisMode::Distance;
    // Positions before, at and past the end of each lap. By distance the compared lap is stretched onto the base
    // lap's length; by time it is moved by its offset.
    const eCase cases[] = {
        {time, 0, 1, 0, 0},          {time, 0, 1, 0, 23'999},     {time, 0, 1, 0, 24'000},
        {time, 0, 1, 0, 30'000},     {time, 0, 1, 0, 49'999},     {time, 0, 1, 0, 50'000},
        {time, 0, 1, 0, 60'000},     {time, 0, 1, 1000, 22'998},  {time, 0, 1, 1000, 22'999},
        {time, 0, 1, 1000, 23'000},  {time, 1, 0, 0, 23'999},     {time, 1, 0, 0, 24'000},
        {time, 1, 0, 0, 40'000},     {distance, 0, 1, 0, 0},      {distance, 0, 1, 0, 5000},
        {distance, 0, 1, 0, 9990},   {distance, 0, 1, 0, 10'000}, {distance, 0, 1, 0, 10'500},
        {distance, 0, 1, 0, 30'000}, {distance, 1, 0, 0, 4800},   {distance, 1, 0, 0, 9590},
        {distance, 1, 0, 0, 9600},   {distance, 1, 0, 0, 9700},   {distance, 1, 0, 0, 30'000},
    };
    for (const auto& [axis, base, compared, offset, position] : cases) {
        SCOPED_TRACE(testing::Message() << (axis == time ? "by time" : "by distance") << ", laps " << base << " and "
                                        << compared << ", offset " << offset << ", at " << position);
        theLogStore.compareLaps(base, compared, axis, false, eSpeedSource::Ecu);
        theLogStore.setCurrentLapOffset(offset);
        const eDrivenLap& a = kLaps.at(base);
        const eDrivenLap& b = kLaps.at(compared);
        int wantedBase = 0;
        int wantedCompared = 0;
        if (axis == time) {
            wantedBase = std::clamp(a.start + position, a.start, a.end - 1);
            wantedCompared = std::clamp(b.start + offset + position, b.start + offset, b.end - 1);
        } else {
            const double metres = position / 10.0;
            wantedBase = a.tickAfter(metres);
            wantedCompared = b.tickAfter(metres * b.metres() / a.metres());
        }

        const int shownBase = tickShownAt(eVideoSide::Main, position);
        const int shownCompared = tickShownAt(eVideoSide::Comparison, position);
        // A tick's worth of distance is rounded in the distance table.
        EXPECT_NEAR(shownBase, wantedBase, 2);
        EXPECT_NEAR(shownCompared, wantedCompared, 2);
        EXPECT_LT(shownBase, a.end);
        EXPECT_LT(shownCompared, b.end) << "not into the next lap";

        const eCursorTicks read = cursorTicksAt(position, true);
        EXPECT_EQ(read.base, shownBase) << "as the graph log reads it";
        EXPECT_EQ(read.compared, shownCompared) << "as the graph log reads it";
    }

    theLogStore.endLapComparison();
    EXPECT_EQ(tickShownAt(eVideoSide::Main, 60'000), 60'000);
    EXPECT_EQ(tickShownAt(eVideoSide::Comparison, 60'000), 60'000);
}
