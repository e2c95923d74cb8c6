#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"

#include <gtest/gtest.h>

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
