#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/GraphAxis.h"
#include "Engine/Graph/GraphContent.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Graph/NiceStep.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/RandomChoices.h"
#include "Support/TestChannels.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using eLimits = std::pair<double, double>;

eLimits limitsOf(const eValueRange& range)
{
    return {range.minimum, range.maximum};
}

eGraphChannel graphChannel(const wxString& name)
{
    return {eChannelRef::fromName(name)};
}

eGraphAxis axisOf(std::initializer_list<const char*> names)
{
    eGraphAxis axis;
    for (const char* name : names)
        axis.channels.push_back(graphChannel(name));
    return axis;
}

TEST(NiceStep, RoundsToOneTwoOrFive)
{
    struct Case {
        double range;
        bool allowTwo;
        double step;
        int exponent;
    };
    for (const Case& c :
         {Case{123, true, 10, 2}, Case{250, true, 20, 2}, Case{250, false, 50, 2}, Case{600, true, 50, 2},
          Case{95, true, 10, 1}, Case{1000, true, 100, 3}, Case{0.0123, true, 0.001, -2}, Case{0, true, 1, 0},
          Case{-3, true, 1, 0}, Case{INFINITY, true, 1, 0}, Case{NAN, true, 1, 0}}) {
        EXPECT_DOUBLE_EQ(niceStep(c.range, c.allowTwo).step, c.step) << c.range;
        EXPECT_EQ(niceStep(c.range, c.allowTwo).exponent, c.exponent) << c.range;
    }
}

TEST(ChannelValueRange, AddsHeadroomAndTheFixedRange)
{
    struct Case {
        double divider;
        double multiplier;
        std::vector<double> samples;
        float fixedMin;
        float fixedMax;
        eLimits expected;
    };
    for (const Case& c :
         {Case{2, 1, {0, 80}, 0, 100, {0, 100}}, Case{2, 1, {0, 80}, 0, 50, {0, 90}},
          Case{1, 1, {3, 10}, 5, 6, {3, 10}}, Case{2, -1, {0, 80}, 0, 0, {0, 90}}, Case{1, 1, {4, 4}, 4, 4, {4, 5}},
          Case{1, 1, {}, 2, 7, {2, 7}}, Case{1, 1, {}, 7, 2, {0, 1}}}) {
        declareChannels({{.name = "ecu.x", .divider = c.divider, .multiplier = c.multiplier}});
        addTestLog(100);
        fillChannel("ecu.x", 25, c.samples);
        theLogMap.channel(testChannelId("ecu.x")).fixedMin = c.fixedMin;
        theLogMap.channel(testChannelId("ecu.x")).fixedMax = c.fixedMax;
        EXPECT_EQ(limitsOf(graphChannel("ecu.x").valueRange(false)), c.expected);
    }
}

TEST(ChannelValueRange, ATimeSlipFollowsItsSamplesAroundZero)
{
    declareChannels({{.name = "ecu.x"}});
    addTestLog(100);
    fillChannel("cl.timeSlip", 25, {-0.15, 0.1});
    const eLimits limits = limitsOf(graphChannel("cl.timeSlip").valueRange(false));
    EXPECT_NEAR(limits.first, -0.15, 1e-9);
    EXPECT_NEAR(limits.second, 0.1 + 0.25 / 8, 1e-9);
}

class AxisValueRange : public testing::Test {
protected:
    AxisValueRange()
    {
        declareChannels({{.name = "ecu.tps", .type = "u8"},
                         {.name = "ecu.clt", .divider = 10},
                         {.name = "ecu.gear", .type = "u8", .items = {"N", "1"}},
                         {.name = "ecu.mode", .type = "u8", .items = {"wet", "dry"}},
                         {.name = "ecu.flags", .type = "u8", .items = {"ready"}, .isBitfield = true}});
        addTestLog(100);
        fillChannel("ecu.tps", 25, {0, 48});
        fillChannel("ecu.clt", 25, {-10, 22});
    }
};

TEST_F(AxisValueRange, AutoscaleJoinsTheChannels)
{
    const eValueRange range = axisOf({"missing", "ecu.tps", "ecu.clt"}).valueRange(false);
    EXPECT_EQ(limitsOf(range), eLimits(-10, 54));
    EXPECT_EQ(range.divider, 10);
    EXPECT_EQ(limitsOf(axisOf({"ecu.clt"}).valueRange(true)), eLimits(-100, 260));
    EXPECT_FALSE(axisOf({"missing"}).valueRange(false).valid);
}

TEST_F(AxisValueRange, KindNeedsAllChannelsToAgree)
{
    EXPECT_TRUE(axisOf({"ecu.gear", "ecu.gear"}).valueRange(false).isEnum);
    EXPECT_TRUE(axisOf({"ecu.flags"}).valueRange(false).isBitfield);
    const eValueRange mixed = axisOf({"ecu.gear", "ecu.mode"}).valueRange(false);
    EXPECT_FALSE(mixed.isEnum);
    EXPECT_EQ(mixed.list, nullptr);

    EXPECT_EQ(limitsOf(axisOf({"ecu.flags.ready"}).valueRange(false)), eLimits(0, 255));
    fillChannel("ecu.flags", 25, {200});
    const eValueRange bit = axisOf({"ecu.flags.ready"}).valueRange(false);
    EXPECT_EQ(limitsOf(bit), eLimits(0, 1));
    EXPECT_FALSE(bit.isBitfield);
}

TEST_F(AxisValueRange, FixedLimitsFallBackToTheTypesBeforeTheyAreConverted)
{
    eGraphAxis axis = axisOf({"ecu.clt", "ecu.tps"});
    axis.autoscale = false;
    EXPECT_EQ(limitsOf(axis.valueRange(true)), eLimits(-32768, 32767));
    axis.min = 10;
    axis.max = 90;
    EXPECT_EQ(limitsOf(axis.valueRange(false)), eLimits(10, 90));
    EXPECT_EQ(limitsOf(axis.valueRange(true)), eLimits(100, 900));
    EXPECT_EQ(axis.maxDivider(), 10);
    EXPECT_EQ(axis.valueRange(false).divider, 10);
}

/// A channel of any resolution, sign and offset whose samples swing by a few raw units or by millions about a level
/// far from zero, or not at all. Returns the physical values that the store holds.
std::vector<double> fillSwingingChannel(eRandom& random)
{
    const double divider = anyOf(random, std::vector{1.0, 10.0, 1000.0, 10000.0});
    const double multiplier = anyOf(random, std::vector{1.0, -1.0, 0.25, 3.0});
    const double offset = anyOf(random, std::vector{0.0, -40.0, 2.5, 1e5, -1e6});
    declareChannels(
        {{.name = "t.volts", .type = "s32", .divider = divider, .multiplier = multiplier, .offset = offset}});
    addTestLog(20'000);
    const int level = between(random, -2'000'000'000, 2'000'000'000) / anyOf(random, std::vector{1, 1000, 1'000'000});
    const int swing = chance(random, 0.1) ? 0 : anyOf(random, std::vector{1, 4, 100, 1'000'000});
    eLogBuffer& buffer =
        theLogStore.ensureChannelData(channelSlot(testChannelId("t.volts"))).bufferFor(kFrequency25Hz, 0);
    std::vector<double> values;
    for (int index = 0; index < 1000; ++index) {
        const int raw = level + (swing == 0 ? 0 : between(random, -swing, swing));
        buffer.append(raw);
        values.push_back(theLogMap.channel(testChannelId("t.volts")).rawToPhysical(raw));
    }
    return values;
}

TEST(FitYAxis, HoldsEveryValueAndTheirSwingFillsThePlot)
{
    constexpr int kPlotHeight = 300;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        eRandom random(seed);
        const std::vector<double> values = fillSwingingChannel(random);
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << *lowest << " to " << *highest);

        eGraphTab tab;
        tab.createGraph(std::array{testChannelId("t.volts")}, false);
        const eGraphAxis& axis = tab.graphs[0].axes[0];
        const eValueRange autoscaled = axis.valueRange(false);
        EXPECT_LE(autoscaled.minimum, *lowest);
        EXPECT_GE(autoscaled.maximum, *highest);

        tab.fitCurrentAxis(0, 20'000);
        ASSERT_FALSE(axis.autoscale);
        EXPECT_LE(axis.min, *lowest);
        EXPECT_GE(axis.max, *highest);
        // The samples' swing spans the axis; a constant lies halfway between one raw unit below and one above it.
        const double share = (*highest - *lowest) / (axis.max - axis.min);
        EXPECT_TRUE(*highest > *lowest ? share > 0.999 : std::abs(share) < 1e-12) << share;

        // As drawn: the lowest and highest samples lie on the plot's lowest and highest rows within its margins.
        const eTrace trace = eGraphContent(tab.graphs[0], kPlotHeight).traces.at(0);
        std::vector<int> rows;
        for (const auto& buffer : trace.data->buffers()) {
            for (int index = 0; index < buffer->count(); ++index)
                rows.push_back(trace.mapping.yOf(readRawSample(*buffer, trace.id, index)));
        }
        const auto [top, bottom] = std::minmax_element(rows.begin(), rows.end());
        const int inner = kPlotHeight - 1 - 2 * eValueMapping::kMargin;
        EXPECT_GE(*top, eValueMapping::kMargin);
        EXPECT_LE(*bottom, eValueMapping::kMargin + inner);
        if (*highest > *lowest)
            EXPECT_GE(*bottom - *top, inner - 1);
        else
            EXPECT_NEAR(*top, eValueMapping::kMargin + inner / 2, 1);
    }
}

}  // namespace
