#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

class Distance : public testing::Test {
protected:
    Distance()
    {
        declareChannels({{.name = "ecu.speed", .type = "u16", .unit = "km/h", .divider = 10},
                         {.name = "gps.speed", .type = "s32", .unit = "m/s", .divider = 100, .offset = 5}});
        theLogStore.speedSource = eSpeedSource::Gps;
    }

    static int slipAt(int tick) { return eChannelReader(wxString("cl.timeSlip")).valueAtTick(tick); }

    const eDistanceTable& table = theLogStore.distanceTable;
};

TEST_F(Distance, IntegratesTheChosenSource)
{
    addTestLog(500);
    fillConstantChannel("ecu.speed", 25, 36);
    fillConstantChannel("gps.speed", 10, 20);
    const auto metresFrom = [&](eSpeedSource source) {
        theLogStore.speedSource = source;
        theLogStore.buildDistanceTable();
        return table[500] / 1000.0;
    };
    EXPECT_NEAR(metresFrom(eSpeedSource::Ecu), 10, 0.002);
    EXPECT_EQ(metresFrom(eSpeedSource::Gps), 20);
    EXPECT_EQ(table.size(), 501);
    EXPECT_EQ(table[9999], table[500]);

    theLogStore.ensureChannelData(0).bufferFor(kFrequency25Hz, 0).append(std::uint8_t{1});
    EXPECT_EQ(metresFrom(eSpeedSource::Alias), 0);
    EXPECT_FALSE(theLogStore.hasDistance());
    const eTestAliases aliases({{"@SPEED", testChannelId("gps.speed")}});
    EXPECT_EQ(metresFrom(eSpeedSource::Alias), 20);
}

TEST_F(Distance, HoldsTheSpeedAcrossGapsButNotBeyondItsLog)
{
    addTestLog(3000);
    fillChannel("gps.speed", 25, {10}, 1000);
    fillChannel("gps.speed", 25, {20}, 2000);
    addTestLog(1000);
    theLogStore.buildDistanceTable();
    EXPECT_EQ(table[1000], 0);
    EXPECT_EQ(table[2000], 20000);
    EXPECT_EQ(table[3000], 60000);
    EXPECT_EQ(table[theLogStore.tickCount], 60000);
}

TEST_F(Distance, GoesBeyondThirtyTwoBits)
{
    addTestLog(1000);
    fillConstantChannel("gps.speed", 1, 2000000);
    theLogStore.buildDistanceTable();
    EXPECT_EQ(table[1000], 4000000000);
    EXPECT_EQ(theLogStore.tickIndexForDistance(3000000000), 750);
}

TEST_F(Distance, GivesBackEveryEntryItWasGivenInLittleMoreThanTwoBytesEach)
{
    // Drives at road speeds, to a standstill and backwards, jumps from a channel that is no speed, and the ends of
    // what two bytes can add, over lengths around whole blocks.
    constexpr int kCases = 400;
    constexpr eMillimetres kReach = 32767;
    constexpr std::size_t kBlock = eDistanceTable::kBlockTicks;
    std::mt19937_64 random(20);
    const auto between = [&](eMillimetres low, eMillimetres high) {
        return std::uniform_int_distribution<eMillimetres>(low, high)(random);
    };
    for (int round = 0; round < kCases; ++round) {
        const std::size_t length = round < 20 ? 1 + between(0, 3) * kBlock + between(-1, 1) + 1 : between(1, 3000);
        std::vector<eMillimetres> entries;
        eMillimetres distance = round % 7 == 0 ? 0 : between(-1'000'000'000'000, 1'000'000'000'000);
        const bool isRoad = round % 3 != 0;
        while (entries.size() < length) {
            const std::size_t run = between(1, 200);
            const eMillimetres step = isRoad ? between(-20, 200) : between(0, 9) == 0 ? between(-1e15, 1e15) : 0;
            const bool atTheEdge = !isRoad && between(0, 3) == 0;
            for (std::size_t tick = 0; tick < run && entries.size() < length; ++tick) {
                const std::size_t inBlock = entries.size() % kBlock;
                if (atTheEdge && inBlock > 0)
                    distance =
                        entries[entries.size() - inBlock] + (between(0, 1) ? kReach : -kReach - 1) + between(-1, 1);
                entries.push_back(distance);
                distance += step;
            }
        }

        eDistanceTable table;
        {
            eDistanceTable::eWriter writer(table, length);
            for (const eMillimetres entry : entries)
                writer.add(entry);
        }
        ASSERT_EQ(table.size(), static_cast<int>(length));
        for (std::size_t tick = 0; tick < length; ++tick)
            ASSERT_EQ(table[static_cast<int>(tick)], entries[tick]) << "case " << round << ", tick " << tick;
        EXPECT_EQ(table[-5], entries.front());
        EXPECT_EQ(table[static_cast<int>(length) + 100], entries.back());
        EXPECT_EQ(table.hasDistance(),
                  std::any_of(entries.begin(), entries.end(), [](auto each) { return each != 0; }));
        if (isRoad)
            EXPECT_LE(table.bytes(), length * 9 / 4 + 2 * kBlock * sizeof(eMillimetres)) << length;

        // Where the distances rise, the search finds each one, and between two the tick on either side.
        if (isRoad && std::is_sorted(entries.begin(), entries.end()) && length > 1) {
            for (int probe = 0; probe < 50; ++probe) {
                const auto tick = static_cast<std::size_t>(between(0, static_cast<eMillimetres>(length) - 2));
                const int found = table.tickFor(entries[tick]);
                EXPECT_EQ(entries[static_cast<std::size_t>(found)], entries[tick]);
            }
        }
    }
}

/// A buffer of raw speeds as the test lays it out, within one log.
struct eSpeedBuffer {
    int startTick = 0;
    int frequencyIndex = kFrequency50Hz;
    std::vector<int> raws;

    [[nodiscard]] int tickOf(std::size_t sample) const
    {
        return startTick + static_cast<int>(sample) * theTicksPerSample[frequencyIndex];
    }
};

/// What summing the speed in a double, tick by tick, gives at each tick and at the end of the tick line, clamped to
/// 1e18 mm and truncated. A sample holds until the next in its log, or the log's end; before the log's first sample
/// the ticks add nothing.
std::vector<eMillimetres> summedTickByTick(const std::vector<eSpeedBuffer>& buffers, double metresPerSecondPerRaw,
                                           double metresPerSecondAtZero)
{
    std::vector<double> speeds(static_cast<std::size_t>(theLogStore.tickCount), 0.0);
    for (std::size_t index = 0; index < buffers.size(); ++index) {
        const eSpeedBuffer& buffer = buffers[index];
        const int file = theLogStore.fileIndexAt(buffer.startTick);
        int end = theLogStore.loadedFiles[file].span.endTick;
        for (std::size_t next = index + 1; next < buffers.size(); ++next) {
            if (!buffers[next].raws.empty() && theLogStore.fileIndexAt(buffers[next].startTick) == file) {
                end = buffers[next].startTick;
                break;
            }
        }
        for (std::size_t sample = 0; sample < buffer.raws.size(); ++sample) {
            const int until = sample + 1 < buffer.raws.size() ? buffer.tickOf(sample + 1) : end;
            const double speed = buffer.raws[sample] * metresPerSecondPerRaw + metresPerSecondAtZero;
            std::fill(speeds.begin() + buffer.tickOf(sample), speeds.begin() + until, speed);
        }
    }
    std::vector<eMillimetres> entries(speeds.size() + 1);
    double distance = 0;
    for (std::size_t tick = 0; tick < entries.size(); ++tick) {
        entries[tick] = static_cast<eMillimetres>(distance < -1e18 ? -1e18 : distance > 1e18 ? 1e18 : distance);
        if (tick < speeds.size())
            distance += kMillisecondsPerTick * speeds[tick];
    }
    return entries;
}

TEST_F(Distance, EveryEntryIsTheSpeedSummedTickByTick)
{
    // Logs of speeds held, driven, reversed and leaping, at every rate, with gaps of every length, over lengths that
    // end on and beside whole blocks. The channels' scales reach the sums of ordinary drives, a sum so large that a
    // step of half a millimetre lies halfway between two of its neighbours, and sums clamped at 1e18 mm.
    struct eScale {
        double multiplier;
        double divider;
        double offset;
        int cruise;  ///< a raw speed to drive around
        int leap;    ///< the largest raw speed of a leap
    };
    constexpr std::array kScales = {
        eScale{1, 100, 0, 3000, 1 << 22},     eScale{1, 36, 0, 1500, 1 << 30},
        eScale{1 << 29, 1, 0.25, 0, 1 << 23}, eScale{1e12, 1, 0, 1, std::numeric_limits<int>::max()},
        eScale{0.001, 1, -0.75, 40000, 1000},
    };
    constexpr int kRoundsOfEach = 8;
    constexpr int kBlock = eDistanceTable::kBlockTicks;
    std::mt19937 random(64);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    for (int round = 0; round < kRoundsOfEach * static_cast<int>(kScales.size()); ++round) {
        const eScale& scale = kScales[static_cast<std::size_t>(round / kRoundsOfEach)];
        if (round % kRoundsOfEach == 0) {
            declareChannels({{.name = "gps.speed",
                              .type = "s32",
                              .unit = "m/s",
                              .divider = scale.divider,
                              .multiplier = scale.multiplier,
                              .offset = scale.offset}});
        }
        theLogStore.clear();
        eLogChannelData& data = theLogStore.ensureChannelData(channelSlot(testChannelId("gps.speed")));
        std::vector<eSpeedBuffer> buffers;
        const int logs = round % 12 == 11 ? 3 : round % 6 == 2 ? 2 : 1;  // a log begins at a multiple of 300000
        for (int log = 0; log < logs; ++log) {
            const int start = log == 0 ? 0 : nextLogStart(theLogStore.tickCount);
            // The table has an entry for each tick and one for the end of the last log.
            const int toBlockEnd = (kBlock - (start + 1) % kBlock) % kBlock;
            const int length = log + 1 < logs || round % 3 == 0
                                   ? between(1, 20000)
                                   : between(1, 300) * kBlock + toBlockEnd + between(-1, 1);
            ASSERT_EQ(addTestLog(length), start);
            const int end = start + length;
            for (int tick = start + between(0, 3) * between(0, 700); tick < end;) {
                eSpeedBuffer& buffer = buffers.emplace_back(eSpeedBuffer{tick, between(0, kFrequencyCount - 1)});
                const int interval = theTicksPerSample[buffer.frequencyIndex];
                const int count = std::min(between(0, 4) == 0 ? 0 : between(1, 300), (end - tick - 1) / interval + 1);
                const int mode = between(0, 4);  // holds, drives, reverses, stands or leaps
                int raw = mode == 1 ? scale.cruise : mode == 2 ? -scale.cruise : between(-scale.leap, scale.leap);
                for (int sample = 0; sample < count; ++sample) {
                    if (mode == 1 || mode == 2)
                        raw += between(-scale.cruise / 20 - 1, scale.cruise / 20 + 1);
                    else if (mode == 4 && between(0, 3) == 0)
                        raw = between(0, 1) ? between(-scale.leap, scale.leap) : 0;
                    buffer.raws.push_back(mode == 3 ? 0 : raw);
                }
                data.openBuffer(buffer.frequencyIndex, tick).appendValues(buffer.raws);
                tick = buffer.tickOf(buffer.raws.size()) + (between(0, 1) ? 0 : between(1, 1200));
            }
        }

        theLogStore.buildDistanceTable();
        const std::vector<eMillimetres> expected =
            summedTickByTick(buffers, scale.multiplier / scale.divider, scale.offset);
        ASSERT_EQ(table.size(), static_cast<int>(expected.size()));
        int same = 0;
        while (same < table.size() && table[same] == expected[static_cast<std::size_t>(same)])
            ++same;
        ASSERT_EQ(same, table.size()) << "round " << round << ": " << table[same] << " for "
                                      << expected[static_cast<std::size_t>(same)];
        EXPECT_EQ(table.hasDistance(), std::any_of(expected.begin(), expected.end(), [](auto e) { return e != 0; }));
    }
}

TEST_F(Distance, SearchEndsNextToTheDistance)
{
    EXPECT_EQ(theLogStore.tickIndexForDistance(5), 0);
    addTestLog(3);
    fillConstantChannel("gps.speed", 500, 5);
    theLogStore.buildDistanceTable();
    for (const auto& [distance, tick] : {std::pair{5, 0}, {10, 1}, {15, 2}, {999, 2}})
        EXPECT_EQ(theLogStore.tickIndexForDistance(distance), tick) << distance;
}

TEST_F(Distance, ComparisonShowsTheTimeLost)
{
    // 400 m at 20 m/s, at 16 m/s and at 20 m/s again.
    addTestLog(33000);
    fillChannelWith("gps.speed", 25, [](double seconds) { return seconds >= 20 && seconds < 45 ? 16 : 20; });
    addTestLaps({0, 10000, 22500, 32500});

    theLogStore.compareLaps(0, 1, eXAxisMode::Distance, false, eSpeedSource::Gps);
    EXPECT_EQ(slipAt(5000), 0);
    EXPECT_NEAR(slipAt(16250), 1250, 1);
    EXPECT_NEAR(slipAt(22499), 2500, 1);
    EXPECT_EQ(theLogStore.visibleLength(), 4000);
    EXPECT_EQ(toLapRelativeRange(10100, 10200), (eLapRange{3200, 6400}));
    EXPECT_EQ(toLapRelativeRange(32600, 32700), (eLapRange{32600, 32700}));

    theLogStore.compareLaps(1, 0, eXAxisMode::Time, false, eSpeedSource::Gps);
    EXPECT_NEAR(slipAt(9999), -2500, 1);
    EXPECT_EQ(slipAt(10000), 0);
    EXPECT_EQ(theLogStore.visibleLength(), 12500);
    EXPECT_EQ(toLapRelativeRange(10100, 10200), (eLapRange{100, 200}));

    theLogStore.compareLaps(0, 2, eXAxisMode::Time, false, eSpeedSource::Gps);
    EXPECT_EQ(eChannelReader(wxString("cl.timeSlip")).rawRange(), (eRawRange{0, 0}));

    theLogStore.setCurrentLapOffset(9);
    theLogStore.endLapComparison();
    EXPECT_EQ(theLogStore.laps[2].alignOffset, 0);
    EXPECT_EQ(theLogStore.visibleLength(), 33000);
}

TEST_F(Distance, SlipOfALongerLapEndsAtTheDifferenceOfTheTimesAndSaturates)
{
    addTestLog(60000);
    fillConstantChannel("gps.speed", 25, 20);
    addTestLaps({0, 5000, 10100, 55000});
    theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Gps);
    EXPECT_NEAR(slipAt(7550), 50, 1);
    EXPECT_NEAR(slipAt(10099), 100, 1);
    theLogStore.compareLaps(0, 2, eXAxisMode::Time, false, eSpeedSource::Gps);
    EXPECT_EQ(slipAt(54999), 32767);
}

TEST_F(Distance, ComparesLapsBeyondTheTwoHundredAndFiftyFifth)
{
    addTestLog(4000);
    for (int lap = 0; lap < 300; ++lap)
        addTestLaps({lap * 10, lap * 10 + 10});
    addTestLaps({3000, 3700});
    theLogStore.compareLaps(0, 300, eXAxisMode::Time, false, eSpeedSource::Gps);
    EXPECT_EQ(theLogStore.visibleLength(), 700);
}

}  // namespace
