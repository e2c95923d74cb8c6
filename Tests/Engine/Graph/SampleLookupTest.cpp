#include "Engine/Graph/SampleLookup.h"

#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

namespace {

class SampleLookup : public testing::Test {
protected:
    SampleLookup()
    {
        declareChannels({{.name = "gps.latitude", .type = "s32"},
                         {.name = "ecu.clt", .divider = 10, .offset = -40},
                         {.name = "ecu.cells", .type = "u8x16", .divider = 2},
                         {.name = "ecu.flags", .offset = 100, .items = {"a", "b"}, .isBitfield = true}});
        addTestLog(3000);
    }

    static double valueAt(const char* name, int tick, int filterSamples = 0)
    {
        const eChannelId id = testChannelId(name);
        return readChannelValueAtTick(theLogStore.samplesOf(id), id, tick, filterSamples);
    }

    /// The entries of `resampleChannel` that hold a value, by tick.
    static std::map<int, double> resampled(const char* name, int element = kScalarElement)
    {
        std::vector<double> values;
        float divider = 0;
        resampleChannel(eChannelRef::fromName(name), values, divider, element);
        EXPECT_EQ(std::ssize(values), theLogStore.tickCount);
        std::map<int, double> found;
        for (int tick = 0; tick < std::ssize(values); ++tick) {
            if (values[tick] != kNoSample)
                found[tick] = values[tick];
        }
        return found;
    }
};

TEST_F(SampleLookup, ReadsAndAveragesRawSamples)
{
    EXPECT_EQ(valueAt("gps.latitude", 0), kNoSample);
    fillChannel("gps.latitude", 25, {10, 20, 50}, 100);
    fillChannel("gps.latitude", 25, {2e9, 2.1e9}, 2000);
    EXPECT_EQ(valueAt("gps.latitude", 99), kNoSample);
    EXPECT_EQ(valueAt("gps.latitude", 1999), 50);
    EXPECT_EQ(valueAt("gps.latitude", 140, 5), 20);
    EXPECT_EQ(valueAt("gps.latitude", 9999, 2), 2.05e9);
}

TEST_F(SampleLookup, ResamplesOnlyTheTicksThatHaveASample)
{
    using Entries = std::map<int, double>;
    fillChannel("ecu.clt", 10, {1.5, 2.5, 3.5}, 2900);
    fillChannel("ecu.flags", 25, {102, 101});
    fillArrayChannel("ecu.cells", 25, {{1, 2, 9}}, 40);
    EXPECT_EQ(resampled("ecu.clt"), (Entries{{2900, 1.5}, {2950, 2.5}}));
    EXPECT_EQ(resampled("ecu.flags.b"), (Entries{{0, 1}, {20, 0}}));
    EXPECT_EQ(resampled("ecu.cells", 2), (Entries{{40, 4.5}}));
    EXPECT_EQ(resampled("ecu.clt", 2), Entries{});
    EXPECT_EQ(resampled("missing"), Entries{});

    const eLogChannelData* cells = theLogStore.samplesOf(testChannelId("ecu.cells"));
    EXPECT_EQ(findSegmentItemAtTick(cells, 39), std::nullopt);
    EXPECT_EQ(findSegmentItemAtTick(cells, 999), (eArraySample{1, 2, 9}));
}

}  // namespace
