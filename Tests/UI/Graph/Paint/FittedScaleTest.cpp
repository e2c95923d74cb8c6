// The value scale of an axis fitted to its channel's samples.
#include "PaintFixture.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/GraphContent.h"
#include "Support/Logs/RandomChoices.h"
#include "UI/Graph/Paint/ValueScale.h"

#include <algorithm>

namespace {

TEST(FittedScale, ShowsTwoNumbersOrMoreWithinTheSamplesSwing)
{
    constexpr int kGraphHeight = 200;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        eRandom random(seed);
        const double divider = anyOf(random, std::vector{1.0, 10.0, 100.0, 1000.0, 10000.0});
        const double offset = anyOf(random, std::vector{0.0, -40.0, 2.5, 1e5});
        declareChannels({{.name = "t.volts", .type = "s32", .divider = divider, .offset = offset}});
        addTestLog(20'000);
        // The swing is two thousandths at least: the finest step a scale writes.
        const int least = std::max(2, static_cast<int>(divider / 500));
        const int level = between(random, -20'000'000, 20'000'000);
        const int swing = between(random, least, least * anyOf(random, std::vector{1, 10, 1000}));
        eLogBuffer& buffer =
            theLogStore.ensureChannelData(channelSlot(testChannelId("t.volts"))).bufferFor(kFrequency25Hz, 0);
        buffer.append(level);
        buffer.append(level + swing);
        for (int index = 0; index < 100; ++index)
            buffer.append(level + between(random, 0, swing));

        eGraphTab tab = tabOf({{"t.volts"}});
        tab.fitCurrentAxis(0, 20'000);
        const eValueRange range = eGraphContent(tab.graphs[0], kGraphHeight).ranges.at(0);
        const eValueScale scale = scaleValuesOf(range, kGraphHeight);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << range.minimum << " to " << range.maximum);
        EXPECT_GE(scale.values.size(), 2U);
        for (const double value : scale.values) {
            EXPECT_GE(value, range.minimum - 1e-9 * std::abs(range.minimum));
            EXPECT_LE(value, range.maximum + 1e-9 * std::abs(range.maximum));
        }
    }
}

}  // namespace
