#include "Engine/Analysis/Histogram.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"

#include <array>
#include <cmath>
#include <random>
#include <sstream>

#include <gmock/gmock.h>

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

class Histogram : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.tps", .divider = 10},
                         {.name = "ecu.rpm"},
                         {.name = "ecu.wide", .type = "s32"},
                         {.name = "ecu.vacuum", .multiplier = -1},
                         {.name = "ecu.flags", .type = "u8", .items = {"a", "b", "c", "d"}, .isBitfield = true}});
        settings.channelX = eChannelRef::fromName("ecu.tps");
    }

    /// 0.0 to 100.0, each value once.
    static void addRamp()
    {
        addTestLog(1001 * kTicksPerFrame);
        fillChannelWith("ecu.tps", 25, [](double seconds) { return seconds * 2.5; });
    }

    void addLog(const wxString& channel, const std::vector<double>& values)
    {
        addTestLog(static_cast<int>(values.size()) * kTicksPerFrame);
        fillChannel(channel, 25, values);
        settings.channelX = eChannelRef::fromName(channel);
    }

    [[nodiscard]] eHistogram compute(bool joinLogs = false) const { return computeHistogram(settings, joinLogs); }
    [[nodiscard]] std::vector<int> counts() const { return compute().series.at(0).counts; }

    eHistogramSettings settings;
};

TEST_F(Histogram, AutoscaledBinsAreRoundAndEndInAnEmptyOne)
{
    addRamp();
    const eHistogram histogram = compute();
    EXPECT_THAT(histogram.series[0].counts, ElementsAre(100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 1, 0));
    EXPECT_EQ(histogram.bins.physicalWidth(), 10);
    EXPECT_DOUBLE_EQ(histogram.series[0].barHeight(0, true), 100 * 100.0 / 1001);
    EXPECT_DOUBLE_EQ(histogram.series[0].barHeight(10, false), 0.04);
}

TEST_F(Histogram, TheUserSetsRangeAndCountOrWidth)
{
    addRamp();
    settings.autoscaleBins = settings.autoscaleXAxis = false;
    EXPECT_EQ(counts(), std::vector<int>(13, 77));

    settings.valueXMin = 20;
    settings.valueXMax = 70;
    settings.widthSelect = true;
    settings.binWidth = 20;
    EXPECT_THAT(counts(), ElementsAre(200, 200, 101));
}

TEST_F(Histogram, ExcludedTimeIsNotCounted)
{
    addRamp();
    theExcludedRanges.add({0, 2000});
    EXPECT_EQ(compute().series[0].totalCount, 901);
    EXPECT_EQ(compute().bins.physicalMin(), 10);

    theExcludedRanges.add({2000, 30000});
    EXPECT_EQ(compute().bins.count, 0);
}

TEST_F(Histogram, TheFilterKeepsItsLowerLimitAndDropsItsUpper)
{
    addRamp();
    fillChannelWith("ecu.rpm", 5, [](double seconds) { return seconds * 100; });
    settings.channelZ = eChannelRef::fromName("ecu.rpm");
    settings.enableZMin = settings.enableZMax = true;
    settings.valueZMin = 400;
    settings.valueZMax = 1000;
    EXPECT_THAT(counts(), ElementsAre(0, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0));

    settings.valueZMin = 1000;
    EXPECT_EQ(compute().series[0].barHeight(1, true), 0);
}

TEST_F(Histogram, AnOutlierDoesNotWidenTheRange)
{
    std::vector<double> values{1000};
    for (int i = 0; i < 1100; ++i)
        values.push_back(i % 11);
    addLog("ecu.rpm", values);
    EXPECT_EQ(compute().bins.physicalMax(), 11);
    EXPECT_EQ(compute().series[0].totalCount, 1100);

    settings.excludeOutliers = false;
    EXPECT_EQ(compute().bins.physicalMax(), 1100);
}

/// The rule leaves out values that would stretch the range far beyond the rest. Where it would leave a single value,
/// it hides every other value there is, however many samples hold them: then the range holds them all.
TEST_F(Histogram, OutliersAreLeftOutOnlyWhereOtherValuesRemain)
{
    const auto repeated = [](std::vector<std::pair<double, int>> runs) {
        std::vector<double> values;
        for (const auto& [value, count] : runs)
            values.insert(values.end(), count, value);
        return values;
    };
    std::vector<double> ramp;
    for (int i = 0; i < 1100; ++i)
        ramp.push_back(i % 11);
    ramp.push_back(1000);
    const struct {
        const char* what;
        std::vector<double> values;
        double lowest;   ///< that the bins must hold
        double highest;  ///< that they must hold
        int counted;
    } cases[] = {
        {"a flag that is seldom set", repeated({{0, 970}, {1, 30}}), 0, 1, 1000},
        {"a flag that is seldom clear", repeated({{1, 995}, {0, 5}}), 0, 1, 1000},
        {"two negative values", repeated({{-3, 960}, {-40, 40}}), -40, -3, 1000},
        {"all equal but one", repeated({{5, 99999}, {1000, 1}}), 5, 1000, 100000},
        {"all equal but one below", repeated({{5, 99999}, {-1000, 1}}), -1000, 5, 100000},
        {"constant", repeated({{-7, 500}}), -7, -7, 500},
        {"three values, two of them rare", repeated({{0, 980}, {1, 10}, {2, 10}}), 0, 2, 1000},
        {"one outlier beyond a spread", ramp, 0, 10, 1100},
        {"one outlier in a million", repeated({{3, 500000}, {4, 499999}, {30000, 1}}), 3, 4, 999999},
    };
    for (const auto& each : cases) {
        declareChannels({{.name = "ecu.rpm"}});
        addLog("ecu.rpm", each.values);
        const eHistogram histogram = compute();
        ASSERT_GT(histogram.bins.count, 0) << each.what;
        EXPECT_LE(histogram.bins.physicalMin(), each.lowest) << each.what;
        EXPECT_GE(histogram.bins.physicalMax(), each.highest) << each.what;
        EXPECT_EQ(histogram.series[0].totalCount, each.counted) << each.what;
    }
}

/// Two values, the rarer held by 0.1 to 9 % of the samples (beyond three deviations below 10 %), on scalings that
/// rise, fall or carry an offset: both are counted, in the bins that hold them. A far value among many that spread
/// stays left out.
TEST_F(Histogram, EveryValueOfATwoValuedChannelIsCounted)
{
    std::mt19937 random(20261230);
    const std::array<eTestChannel, 4> channels{{{.name = "ecu.flag", .type = "s32"},
                                                {.name = "ecu.flag", .type = "s32", .divider = 10},
                                                {.name = "ecu.flag", .type = "s32", .multiplier = -1},
                                                {.name = "ecu.flag", .type = "s32", .divider = 100, .offset = -40}}};
    std::uniform_int_distribution<std::size_t> channelOf(0, channels.size() - 1);
    std::uniform_int_distribution<int> raws(-3000, 3000);
    std::uniform_int_distribution<int> rareCounts(1, 90);
    for (int round = 0; round < 200; ++round) {
        const eTestChannel& channel = channels[channelOf(random)];
        declareChannels({channel});
        const double perRaw = channel.multiplier / channel.divider;
        const double common = raws(random) * perRaw + channel.offset;
        double rare = common;
        while (rare == common)
            rare = raws(random) * perRaw + channel.offset;
        const int rareCount = rareCounts(random);
        std::vector<double> values(1000, common);
        std::fill_n(values.begin() + std::uniform_int_distribution<int>(0, 1000 - rareCount)(random), rareCount, rare);
        addLog("ecu.flag", values);

        const eHistogram histogram = compute();
        const std::vector<int>& counts = histogram.series.at(0).counts;
        const auto countOf = [&](double value) {
            const std::int64_t raw = histogram.bins.scale.fromPhysical(value);
            return raw >= histogram.bins.range.minimum && raw <= histogram.bins.range.maximum
                       ? counts.at(histogram.bins.indexOf(raw))
                       : -1;
        };
        const std::string where = std::to_string(common) + " and " + std::to_string(rareCount) + " of " +
                                  std::to_string(rare) + " x " + std::to_string(perRaw);
        EXPECT_EQ(histogram.series[0].totalCount, 1000) << where;
        EXPECT_EQ(countOf(common), 1000 - rareCount) << where;
        EXPECT_EQ(countOf(rare), rareCount) << where;

        values.back() = common + 50 * (rare - common);
        values.front() = rare;
        std::uniform_int_distribution<int> spread(-10, 10);
        for (std::size_t i = 1; i + 1 < values.size(); ++i)
            values[i] = common + spread(random) * (rare - common) / 10;
        declareChannels({channel});
        addLog("ecu.flag", values);
        EXPECT_EQ(compute().series.at(0).totalCount, 999) << where;
    }
}

TEST_F(Histogram, EachLogCountsOnlyItsOwnSamplesInCommonBins)
{
    addLog("ecu.rpm", {0, 10, 20});
    addTestLog(1000);
    addTestLog(1000);
    fillChannel("ecu.rpm", 50, {100, 100, 100, 100}, 600);

    const eHistogram separate = compute();
    ASSERT_THAT(separate.series, SizeIs(3));
    EXPECT_THAT(separate.series[0].counts, ElementsAre(1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(separate.series[1].counts, Each(0));
    EXPECT_THAT(separate.series[2].counts, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0));

    // Joined, the faster log is read at the slower rate: it weighs the same time.
    const eHistogram joined = compute(true);
    ASSERT_THAT(joined.series, SizeIs(1));
    EXPECT_EQ(joined.series[0].totalCount, 5);
    EXPECT_EQ(joined.series[0].barHeight(10, false), separate.series[2].barHeight(10, false));
}

TEST_F(Histogram, ABitfieldHasOneBinForEachBit)
{
    addLog("ecu.flags", {9, 1, 0, 3});
    EXPECT_THAT(counts(), ElementsAre(3, 1, 0, 1));
    EXPECT_EQ(compute().series[0].barHeight(0, true), 75);

    const eTestAliases aliases({{"@FLAGS", testChannelId("ecu.flags")}});
    settings.channelX = eChannelRef::fromName("@FLAGS");
    EXPECT_THAT(compute().bits, SizeIs(4));

    settings.channelX = eChannelRef::fromName("ecu.flags.d");
    EXPECT_THAT(counts(), ElementsAre(1));
    EXPECT_EQ(compute().bits.at(0).name, "d");
}

TEST_F(Histogram, ConstantDataHasOneBin)
{
    addLog("ecu.rpm", {7, 7, 7});
    settings.binWidth = 0;
    EXPECT_THAT(counts(), ElementsAre(3));
    settings.autoscaleBins = false;
    EXPECT_THAT(counts(), ElementsAre(3));
}

TEST_F(Histogram, UnusableSettingsAreAutoscaledAndTheBinsAreCapped)
{
    addRamp();
    settings.autoscaleBins = false;
    const struct {
        bool widthSelect;
        double width;
        int count;
        int expectedBins;
    } cases[] = {{true, 0, 13, 12},      {true, -4, 13, 12},           {false, 1, 0, 12},  {false, 1, -9, 12},
                 {true, 1e-9, 1, 10000}, {false, 1, 999999999, 10000}, {true, 1e30, 13, 1}};
    for (const auto& each : cases) {
        settings.widthSelect = each.widthSelect;
        settings.binWidth = each.width;
        settings.binCount = each.count;
        EXPECT_EQ(compute().bins.count, each.expectedBins) << each.width << " " << each.count;
        EXPECT_EQ(compute().series[0].totalCount, 1001);
    }
}

TEST_F(Histogram, TheWholeRangeOf32BitsIsCounted)
{
    addLog("ecu.wide", {-2.1e9, 0, 2.1e9});
    EXPECT_EQ(compute().series[0].totalCount, 3);
    EXPECT_EQ(compute().bins.physicalWidth(), 2e8);
}

TEST_F(Histogram, BinsRiseWithTheValuesOfANegativeMultiplier)
{
    addLog("ecu.vacuum", {-10, -10, 40});
    EXPECT_EQ(compute().bins.physicalMin(), -15);
    EXPECT_THAT(counts(), ElementsAre(0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0));
}

TEST(HistogramBins, AValueOnAnEdgeBelongsToTheBinAboveWithAFloatMultiplier)
{
    for (const float multiplier : {0.1F, 0.01F, 0.001F}) {
        const eHistogramBins bins = autoscaleBins(eRisingScale({.multiplier = multiplier}), {0, 1000});
        EXPECT_EQ(bins.count, 12) << multiplier;
        EXPECT_EQ(bins.indexOf(299), 2) << multiplier;
        EXPECT_EQ(bins.indexOf(300), 3) << multiplier;
    }
}

/// Over scalings, ranges and the three ways of choosing bins: every value of the counted range falls into exactly one
/// bin, the one whose edges hold it, the lower edge included; only the range's maximum may lie on the last bin's upper
/// edge. Autoscaled bins hold all the data on round edges and leave out no more than they must: they start at most a
/// bin below the lowest value and end at most a bin above the highest, two above a negative one (the end is a round
/// edge above the value, counted toward zero), each edge rounded to a raw value.
TEST(HistogramBins, EveryValueOfTheRangeLiesInTheOneBinWhoseEdgesHoldIt)
{
    std::mt19937 random(20261229);
    const std::array<eScaling, 6> scalings{
        {{1, 1, 0}, {1, 10, 0}, {0.1F, 1, 0}, {0.01F, 1, -40}, {25, 4, 0}, {-1, 1, 0}}};
    std::uniform_int_distribution<int> scaleOf(0, scalings.size() - 1);
    std::uniform_real_distribution<double> exponents(0, 6);
    std::uniform_real_distribution<double> places(-1.5, 1.5);
    std::uniform_int_distribution<int> modes(0, 2);
    std::uniform_int_distribution<int> binCounts(1, 60);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 3000; ++round) {
        const eRisingScale scale(scalings[scaleOf(random)]);
        const double span = std::round(std::pow(10, exponents(random)));
        const auto first = static_cast<std::int64_t>(std::round(places(random) * span));
        const eRisingRange data{first, first + static_cast<std::int64_t>(span)};
        const int mode = modes(random);
        eHistogramSettings settings;
        settings.autoscaleBins = mode == 0;
        settings.autoscaleXAxis = true;
        settings.widthSelect = mode == 2;
        settings.binCount = binCounts(random);
        settings.binWidth = std::abs(data.span() * scale.physicalPerRaw()) / settings.binCount * (0.5 + unit(random));
        const eHistogramBins bins = buildBins(settings, scale, data);
        std::ostringstream where;
        where << "raw " << data.minimum << " .. " << data.maximum << " x " << scale.physicalPerRaw() << ", mode "
              << mode << ", " << settings.binCount << " bins or " << settings.binWidth << " wide";
        ASSERT_GT(bins.count, 0) << where.str();
        ASSERT_GT(bins.width, 0) << where.str();

        const double slack = 1e-9 * std::max(bins.range.span(), 1.0);
        std::vector<std::int64_t> values{bins.range.minimum, bins.range.maximum, data.minimum, data.maximum};
        for (int each = 0; each < 200; ++each)
            values.push_back(bins.range.minimum + std::llround(unit(random) * bins.range.span()));
        for (const std::int64_t value : values) {
            const int index = bins.indexOf(value);
            ASSERT_GE(index, 0) << where.str() << ": " << value;
            ASSERT_LT(index, bins.count) << where.str() << ": " << value;
            const double offset = static_cast<double>(value - bins.range.minimum);
            EXPECT_GE(offset, index * bins.width - slack) << where.str() << ": " << value;
            if (value < bins.range.maximum)
                EXPECT_LT(offset, (index + 1) * bins.width - slack) << where.str() << ": " << value;
            else
                EXPECT_LE(offset, (index + 1) * bins.width + slack) << where.str() << ": " << value;
        }

        if (mode != 0)
            continue;
        constexpr double kRounding = 0.5;
        const double below = bins.width + kRounding + slack;
        const double above = (scale.scaling.toPhysical(static_cast<double>(data.maximum)) < 0 ? 2 : 1) * bins.width;
        EXPECT_LE(bins.range.minimum, data.minimum) << where.str();
        EXPECT_GE(static_cast<double>(bins.range.minimum), data.minimum - below) << where.str();
        EXPECT_GE(bins.range.maximum, data.maximum) << where.str();
        EXPECT_LE(static_cast<double>(bins.range.maximum), data.maximum + above + kRounding + slack) << where.str();
    }
}

}  // namespace
