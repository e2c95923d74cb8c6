#include "Engine/Analysis/KeptSamples.h"

#include "Engine/Analysis/ChannelReport.h"
#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Analysis/Histogram.h"
#include "Engine/Analysis/ScatterPlot.h"
#include "Engine/Analysis/TableModel.h"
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
    for (const eSampleBlock& block : keptFrameBlocks(kAllFrames, {})) {
        const std::span<const int> values = reader.read(block);
        read.insert(read.end(), values.begin(), values.end());
    }
    EXPECT_EQ(read, expected);

    const eSampleBlocks unbounded = keptFrameBlocks({-5, std::numeric_limits<int>::max()}, {});
    EXPECT_EQ(unbounded.front().firstTick, kTicksPerFrame);
    EXPECT_EQ(unbounded.back().tickOf(unbounded.back().count), theLogStore.tickCount);
}

TEST(KeptSamples, NoPaneCountsAChannelBeforeItBeginsInItsLog)
{
    // Three logs of four frames. The temperature begins late in the first and the last, and the second has none.
    declareChannels({{.name = "ecu.rpm"}, {.name = "ecu.clt"}});
    std::vector<int> starts;
    for (const std::vector<double>& temperatures : {std::vector<double>{90, 90}, {}, {60}}) {
        starts.push_back(addTestLog(4 * kTicksPerFrame));
        fillConstantChannel("ecu.rpm", 25, 3000);
        if (!temperatures.empty())
            fillChannel("ecu.clt", 25, temperatures, (4 - static_cast<int>(temperatures.size())) * kTicksPerFrame);
    }
    const eChannelRef rpm = eChannelRef::fromName("ecu.rpm");
    const eChannelRef clt = eChannelRef::fromName("ecu.clt");

    EXPECT_EQ(buildTable({.channel = clt}, {}, eTableStatistic::Count).cellText(0, 0), "3");
    EXPECT_EQ(buildTable({.channel = clt}, {}, eTableStatistic::Mean).cellText(0, 0), "80");

    const eScatterSettings scatter{.x = {rpm}, .y = {clt}};
    EXPECT_EQ(computeScatterPlot(scatter, std::nullopt).points.size(), 3U);
    EXPECT_EQ(computeScatterPlot(scatter, eFrameRange{3, starts[2] / kTicksPerFrame}).points.size(), 1U);

    const eHistogramSettings filtered{.channelX = rpm, .channelZ = clt, .enableZMax = true};
    EXPECT_EQ(computeHistogram(filtered, true).series[0].totalCount, 3);

    const eFrameRange lastTwoLogs{starts[1] / kTicksPerFrame, kAllFrames.end};
    EXPECT_EQ(reportExtremes(clt.id, lastTwoLogs), (eReportExtremes{60, 60}));
    EXPECT_EQ(formatChannelValueAtCursor(clt, starts[1]), "-");

    // Samples that begin before a log and run on into it, as a camera's do, are that log's too.
    eLogBuffer& early =
        theLogStore.ensureChannelData(channelSlot(clt.id)).openBuffer(kFrequency25Hz, starts[1] - kTicksPerFrame);
    early.appendEach<std::int16_t>(5, [](int) { return 70; });
    EXPECT_EQ(reportExtremes(clt.id, lastTwoLogs), (eReportExtremes{60, 70}));
}

}  // namespace
