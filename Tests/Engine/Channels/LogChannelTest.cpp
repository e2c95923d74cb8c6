#include "Engine/Channels/LogChannel.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Channels/Ticks.h"

#include "Definitions.h"

#include <climits>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

TEST(LogChannel, ValuesPrintWithTheDecimalsThatTheScalingNeeds)
{
    const struct {
        eScaling scaling;
        int decimals;
        double value;
        const char* text;
        int displayDecimals;
    } cases[] = {
        {{1, 1, 0}, 0, 3.7, "4", 0},
        {{1, 1, 0}, 2, -3.7, "-4", 2},
        {{1, 1, -40}, 0, 20.9, "21", 1},
        {{1, 1, 0}, 0, 3e9, "3000000000", 0},
        {{1, 1000, 0}, 2, 1.045, "1.05", 2},
        {{1, 1000, 0}, 1, -0.04, "0.0", 1},
        {{1, 1, 0.5}, 0, 12.5, "12.5", 1},
        {{1, 10, 0.125}, 0, 1.125, "1.125", 3},
        {{1, 10, -40.25}, 0, 12.35, "12.35", 2},
        {{1, 1, -0.25}, 0, 2.75, "2.75", 2},
        {{-1, 10, -0.25}, 0, -1.35, "-1.35", 2},
        {{5, 1, 0}, 0, 15, "15.0", 1},
        {{1, 11, 0}, 0, 1, "1.00", 2},
        {{1, 1000, 0}, 0, 1.5, "1.500", 3},
        {{1, 1000000, 0}, 0, 1, "1.000000", 6},
        {{1, 1000001, 0}, 0, 1, "1.0000000", 7},
        {{1, 1000, 0}, 12, 1, "1.0000000", 7},
        {{1, 1000, 0}, -1, 1.26, "1.3", 0},
        {{-1, 1000, 0}, 0, -1.2345, "-1.235", 3},
        {{-2, 1, 0}, 0, -4, "-4.0", 1},
        {{1, 1, 0.005}, 0, 1.005, "1.005", 3},
        {{1, 10, -0.005}, 0, -1.005, "-1.005", 3},
        {{1, 1, 273.15}, 0, 293.15, "293.15", 2},
        {{1, 1, 1.5e-7}, 0, 1, "1.0000000", 7},
    };
    for (const auto& each : cases) {
        eLogChannel channel;
        channel.setScaling(each.scaling.multiplier, each.scaling.divider, each.scaling.offset);
        channel.decimals = each.decimals;
        EXPECT_EQ(channel.formatValue(each.value), each.text);
        EXPECT_EQ(channel.displayDecimals(), each.displayDecimals) << each.text;
    }

    eLogChannel hundredths;
    hundredths.setScaling(7, 100);
    setDecimalSeparator(',');
    EXPECT_EQ(hundredths.formatRaw(3), "0,21");
    EXPECT_EQ(hundredths.decimalsFromDivider(), 2);
}

/// An offset needs the decimals of its shortest text, whatever digits the float nearest to it has beyond them.
TEST(LogChannel, AnOffsetNeedsTheDecimalsOfItsShortestText)
{
    std::mt19937 random(20261230);
    for (int i = 0; i < 5000; ++i) {
        const int decimals = std::uniform_int_distribution(1, 6)(random);
        const int digits = std::uniform_int_distribution(1, 6)(random);
        int mantissa = std::uniform_int_distribution(1, static_cast<int>(std::pow(10, digits)) - 1)(random);
        if (mantissa % 10 == 0)
            ++mantissa;
        const double offset = mantissa / std::pow(10.0, decimals);
        ASSERT_EQ(significantDecimals(static_cast<float>(offset)), decimals) << offset;
    }
}

TEST(LogChannel, HexadecimalValuesAreAsWideAsTheSample)
{
    const std::pair<const char*, const char*> cases[] = {
        {"u8", "0xFF"}, {"u16", "0x00FF"}, {"s32", "0x000000FF"}, {"u8x16", "0x000000FF"}, {"U8", "0x000000FF"}};
    for (const auto& each : cases) {
        eLogChannel channel = definition("flags", each.first);
        channel.format = kHexadecimalFormat;
        EXPECT_EQ(channel.formatRaw(255), each.second) << each.first;
    }
}

/// Over every storage type, its ends and random values: the text holds the sample's own bits, as many digits as the
/// sample is wide, and read back at that width it is the raw value again.
TEST(LogChannel, HexadecimalValuesHoldTheSampleItselfAtEveryEnd)
{
    std::mt19937 random(20261231);
    for (const char* type : {"u8", "s8", "u16", "s16", "u32", "s32", "bool"}) {
        eLogChannel channel = definition("flags", type);
        channel.format = kHexadecimalFormat;
        const eRawLimits limits = storageLimits(channel.storageType);
        const int digits = channel.sampleBytes() == 4 ? 8 : 2 * channel.sampleBytes();
        std::vector<std::int64_t> raws = {limits.min, limits.min + 1, -1, 0, 1, limits.max - 1, limits.max};
        for (int i = 0; i < 200; ++i)
            raws.push_back(std::uniform_int_distribution(limits.min, limits.max)(random));
        for (const std::int64_t raw : raws) {
            if (raw < limits.min || raw > limits.max)
                continue;
            const wxString text = channel.formatRaw(static_cast<int>(raw));
            ASSERT_TRUE(text.StartsWith("0x")) << type << " " << raw;
            ASSERT_EQ(text.length(), 2U + digits) << type << " " << raw << " " << text;
            std::int64_t bits = std::stoll(text.Mid(2).ToStdString(), nullptr, 16);
            const std::int64_t span = std::int64_t{1} << (4 * digits);
            if (isSignedStorage(channel.storageType) && bits >= span / 2)
                bits -= span;
            ASSERT_EQ(bits, raw) << type << " " << text;
        }
    }
}

TEST(LogChannel, PhysicalValuesRoundOrTruncateAndNeverOverflow)
{
    eLogChannel channel;
    channel.setScaling(2, 4, 10);
    EXPECT_EQ(channel.rawToPhysical(5), 12.5);
    EXPECT_EQ(rawDeltaToPhysical(channel, 5), 2.5);
    EXPECT_EQ(channel.physicalToRaw(11.25), 3);
    EXPECT_EQ(channel.physicalToRaw(8.75), -3);
    EXPECT_EQ(physicalToRaw(channel, 11.25), 2);
    EXPECT_EQ(physicalToRaw(channel, 8.75), -2);
    EXPECT_EQ(channel.physicalToRaw(1e300), INT_MAX);
    EXPECT_EQ(physicalToRaw(channel, -1e300), INT_MIN);
    EXPECT_EQ(channel.physicalToRaw(std::nan("")), 0);

    channel.setScaling(0, 0);
    EXPECT_EQ(channel.rawToPhysical(7), 7);
    EXPECT_EQ(channel.physicalToRaw(7), 7);
}

TEST(LogChannel, InitTakesWholeRangesFromTheType)
{
    eLogChannel channel;
    channel.init("Caption", "name", {}, "s32", 1, 1000, 0, true);
    EXPECT_EQ(channel.gaugeMin, -2147483);
    EXPECT_EQ(channel.definedMax, 2147483);
    EXPECT_EQ(channel.rangeMax, 2147483);
    EXPECT_TRUE(channel.hasFixedRange());

    channel.init("Caption", "name", {}, "s16", 3, 500, 0, false);
    EXPECT_EQ(channel.gaugeMin, -196);
    EXPECT_FALSE(channel.hasFixedRange());
}

TEST(LogChannel, ALinkedRecordOverridesScalingUnitAndList)
{
    eLogChannel channel = definition("analog");
    channel.setScaling(1, 4, 1);
    channel.setUnit({2, 1});
    channel.setParamList(5, "own");
    channel.deviceLink = 0;
    channel.useDeviceScaling = true;
    EXPECT_EQ(channel.rawToPhysical(8), 3) << "the link is past the end";
    EXPECT_FALSE(channel.hasName());

    theDeviceEntries.edit().push_back(
        {.displayName = "Oil", .multiplier = 0.1F, .offset = -40.5F, .quantity = 5, .unit = 2});
    EXPECT_EQ(channel.rawToPhysical(8), 3) << "the record has no scaling";
    EXPECT_TRUE(channel.hasName());

    theDeviceEntries.edit()[0].hasScaling = true;
    EXPECT_NEAR(channel.rawToPhysical(1000), 59.5, 1e-5);
    EXPECT_EQ(channel.divider(), 1);
    EXPECT_EQ(channel.unitId(), (eUnitId{5, 2}));
    EXPECT_EQ(channel.paramListIndex(), 5);

    theDeviceEntries.edit()[0].quantity = kEnumerationQuantity;
    theDeviceEntries.edit()[0].multiplier = 0;
    EXPECT_EQ(channel.paramListIndex(), 2);
    EXPECT_EQ(channel.paramList(), nullptr) << "the registry has no such list";
    EXPECT_EQ(channel.multiplier(), 1);

    channel.useDeviceScaling = false;
    EXPECT_EQ(channel.rawToPhysical(8), 3);
    EXPECT_EQ(channel.unitId(), (eUnitId{2, 1}));
}

TEST(LogChannel, ARecordsRawTypeCountsOnlyFromVersion20)
{
    eLogChannel channel = definition("unified");
    channel.deviceLink = 0;
    theDeviceEntries.edit().push_back({.rawType = eStorageType::S16});
    EXPECT_EQ(channel.rawType(), eStorageType::U16);
    theDeviceEntries.setVersion20(true);
    EXPECT_EQ(channel.rawType(), eStorageType::S16);
    theDeviceEntries.edit()[0].rawType = eStorageType::None;
    EXPECT_EQ(channel.rawType(), eStorageType::U16);
}

TEST(Ticks, FrequenciesSurviveTheirTexts)
{
    for (int index = 0; index < kFrequencyCount; ++index) {
        EXPECT_EQ(frequencyIndexFromText(frequencyText(index)), index);
        EXPECT_EQ(theTicksPerSample[index] * theFrequencyHz[index], kTicksPerSecond);
    }
    EXPECT_EQ(frequencyIndexFromText(" +10 Hz"), kFrequency10Hz);
    for (const char* text : {"", "7", "4294967306"})
        EXPECT_EQ(frequencyIndexFromText(text), kNoFrequency) << text;
    EXPECT_EQ(frequencyText(kNoFrequency), "");
}
