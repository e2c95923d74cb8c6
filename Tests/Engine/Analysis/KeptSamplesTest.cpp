#include "Engine/Analysis/KeptSamples.h"

#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gtest/gtest.h>

namespace {

TEST(KeptSamples, TheBlocksHoldExactlyTheFramesOfLogsThatAreNotExcluded)
{
    declareChannels({{.name = "ecu.tick", .type = "s32"}});
    for (int log = 0; log < 2; ++log) {
        const int start = addTestLog(100'000);
        fillChannelWith("ecu.tick", 50, [start](double seconds) { return start + seconds * kTicksPerSecond; });
    }
    theExcludedRanges.add({0, 1});
    theExcludedRanges.add({1001, 2019});
    theExcludedRanges.add({300'500, 300'540});

    std::vector<int> expected;
    for (int tick = 0; tick < theLogStore.tickCount; tick += kTicksPerFrame) {
        if (tick % kLogStartAlignment < 100'000 && !theExcludedRanges.containsTick(tick))
            expected.push_back(tick);
    }
    std::vector<int> read;
    eBlockReader reader(testChannelId("ecu.tick"));
    for (const eSampleBlock& block : keptFrameBlocksOfLogs()) {
        const std::span<const int> values = reader.read(block);
        read.insert(read.end(), values.begin(), values.end());
    }
    EXPECT_EQ(read, expected);

    const eSampleBlocks unbounded = keptFrameBlocks({-5, std::numeric_limits<int>::max()});
    EXPECT_EQ(unbounded.front().firstTick, kTicksPerFrame);
    EXPECT_EQ(unbounded.back().tickOf(unbounded.back().count), theLogStore.tickCount);
}

}  // namespace
