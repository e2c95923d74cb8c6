#include "Engine/Store/ChannelReader.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

namespace {

class ChannelReader : public testing::Test {
protected:
    ChannelReader()
    {
        declareChannels({{.name = "ecu.rpm"},
                         {.name = "ecu.lambda", .divider = 1000},
                         {.name = "ecu.cells", .type = "u8x16"},
                         {.name = "ecu.flags", .type = "u16", .items = {"ready", "error"}, .isBitfield = true}});
        addTestLog(10000);
    }

    /// Gaps, three rates, an empty buffer and an overlap.
    static void fillUnevenly(const wxString& name)
    {
        fillChannel(name, 50, {1, 2, 3}, 103);
        fillChannel(name, 25, {}, 700);
        fillChannel(name, 500, {4, 5, 6, 7, 8, 9}, 2000);
        fillChannel(name, 10, {10, 11}, 2004);
    }
};

TEST_F(ChannelReader, ReadsTheSampleAtOrBeforeATickInAnyOrder)
{
    fillUnevenly("ecu.rpm");
    eChannelReader reader(wxString("ecu.rpm"), -7);
    EXPECT_TRUE(reader.hasData());
    const std::vector<std::pair<int, int>> expected{{9999, 11}, {0, -7},   {102, -7},  {103, 1},   {112, 1},  {113, 2},
                                                    {800, 3},   {2003, 7}, {2004, 10}, {2054, 11}, {1999, 3}, {-1, -7}};
    for (const auto& [tick, value] : expected)
        EXPECT_EQ(reader.valueAtTick(tick), value) << tick;
    EXPECT_EQ(reader.valueAtFrame(100), 4);
    EXPECT_EQ(reader.endTick(), 2104);
    EXPECT_EQ(reader.bufferIndexAt(0), 0);
    EXPECT_EQ(reader.bufferIndexAt(2003), 2);
}

TEST_F(ChannelReader, BlockReadsAgreeWithSingleReads)
{
    fillUnevenly("ecu.flags");
    for (const char* name : {"ecu.flags", "ecu.flags.error", "ecu.rpm"}) {
        for (const int step : {1, 3, 10, 50, 500}) {
            for (const int first : {-5, 103, 117, 2002, 9000}) {
                eChannelReader reader(testChannelId(name), 99);
                std::vector<int> block(2500);
                reader.readValues(first, step, block);
                std::vector<int> single;
                for (int i = 0; i < std::ssize(block); ++i)
                    single.push_back(reader.valueAtTick(first + i * step));
                ASSERT_EQ(block, single) << name << " from " << first << " by " << step;
            }
        }
    }
}

TEST_F(ChannelReader, KnowsWhereSamplesLie)
{
    fillChannel("ecu.rpm", 50, {1, 2}, 3);
    eChannelReader reader(testChannelId("ecu.rpm"));
    EXPECT_EQ(reader.sampleTicksAround(14), (eSampleTicks{13, 23}));
    EXPECT_EQ(reader.sampleTicksAround(500), (eSampleTicks{13, 23}));
    EXPECT_EQ(reader.sampleTicksAround(2), eSampleTicks{});
    std::vector<int> sampleTicks;
    for (int tick = 0; tick < 40; ++tick) {
        if (reader.isSampleTick(tick))
            sampleTicks.push_back(tick);
    }
    EXPECT_THAT(sampleTicks, testing::ElementsAre(0, 3, 13));
}

TEST_F(ChannelReader, FollowsAliasesAndBits)
{
    fillChannel("ecu.flags", 25, {2, 1}, 20);
    const eTestAliases aliases({{"@ERROR", testChannelId("ecu.flags.error")}, {"@NOTHING"}});
    eChannelReader alias(makeAliasId(0));
    EXPECT_EQ(alias.valueAtTick(20), 1);
    EXPECT_EQ(alias.valueAtTick(40), 0);
    EXPECT_EQ(eChannelReader(testChannelId("ecu.flags.ready"), 7).valueAtTick(0), 1);

    for (const eChannelId id : {makeAliasId(1), kNoChannel, makeConstantId(channelSlot(testChannelId("ecu.flags")))}) {
        eChannelReader reader(id, 7);
        EXPECT_FALSE(reader.hasData());
        EXPECT_EQ(reader.valueAtTick(20), 7);
        EXPECT_EQ(reader.bufferIndexAt(20), -1);
    }
}

TEST_F(ChannelReader, ReadsArraySamples)
{
    const eArraySample sample{1, 2, 3};
    fillArrayChannel("ecu.cells", 25, {{}, sample}, 20);
    fillChannel("ecu.rpm", 25, {1});
    eArraySample fallback;
    fallback.fill(0x34);

    eChannelReader reader(testChannelId("ecu.cells"), 0x1234);
    EXPECT_EQ(reader.arrayValueAtFrame(2), sample);
    EXPECT_EQ(reader.arrayValueAtFrame(0), fallback);
    EXPECT_EQ(eChannelReader(testChannelId("ecu.rpm"), 0x1234).arrayValueAtFrame(0), fallback);
}

TEST_F(ChannelReader, DisplayRangeCoversSamplesAndFixedRange)
{
    const eChannelId id = testChannelId("ecu.lambda");
    EXPECT_EQ(eChannelReader(id).displayRawRange(), (eRawRange{0, 1}));
    fillChannel("ecu.lambda", 25, {0.005});
    EXPECT_EQ(eChannelReader(id).displayRawRange(), (eRawRange{5, 6}));
    theLogMap.channel(id).fixedMin = 0.7F;
    theLogMap.channel(id).fixedMax = 1.25F;
    EXPECT_EQ(eChannelReader(id).displayRawRange(), (eRawRange{5, 1250}));
}

}  // namespace
