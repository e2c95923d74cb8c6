#include "Engine/Store/ChannelData.h"

#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>
#include <numeric>

using testing::ElementsAre;

namespace {

std::vector<int> samplesOf(const eLogBuffer& buffer)
{
    std::vector<int> values(buffer.count());
    buffer.read(0, values);
    return values;
}

TEST(LogBuffer, KeepsEveryWidthAcrossPages)
{
    struct Case {
        eSampleWidth width;
        bool isSigned;
        int perPage;
        int minusOneReads;
    };
    for (const Case& c : {Case{eSampleWidth::Bits8, false, 4096, 255}, Case{eSampleWidth::Bits8, true, 4096, -1},
                          Case{eSampleWidth::Bits16, false, 2048, 65535}, Case{eSampleWidth::Bits16, true, 2048, -1},
                          Case{eSampleWidth::Bits32, false, 1024, -1}}) {
        SCOPED_TRACE(c.minusOneReads * c.perPage);
        const int pagesBefore = eLogBuffer::allocatedPages();
        std::vector<int> values(c.perPage);
        for (int i = 0; i < c.perPage; ++i)
            values[i] = i % 101;
        {
            eLogBuffer buffer(0, kFrequency500Hz, c.width, c.isSigned);
            buffer.appendValues(values);
            EXPECT_EQ(buffer.pageCount(), 1);
            EXPECT_EQ(buffer.range(), (eRawRange{0, 100}));

            buffer.appendValues(std::array{-1, 7});
            values.insert(values.end(), {c.minusOneReads, 7});
            EXPECT_EQ(eLogBuffer::allocatedPages(), pagesBefore + 2);
            EXPECT_EQ(samplesOf(buffer), values);
            EXPECT_EQ(buffer.sample(c.perPage), c.minusOneReads);
            EXPECT_EQ(buffer.range(), (eRawRange{std::min(0, c.minusOneReads), std::max(100, c.minusOneReads)}));
        }
        EXPECT_EQ(eLogBuffer::allocatedPages(), pagesBefore);
    }
}

TEST(LogBuffer, DropsSamplesOfAnotherWidth)
{
    eLogBuffer buffer(0, kFrequency500Hz, eSampleWidth::Bits16, false);
    buffer.append(std::int32_t{1});
    buffer.append(eArraySample{});
    buffer.appendEach<std::uint8_t>(3, [](int) { return 2; });
    buffer.append(std::uint16_t{3});
    EXPECT_THAT(samplesOf(buffer), ElementsAre(3));
}

TEST(LogBuffer, ArraySampleWithAnAbsentElementIsStoredButHasNoRange)
{
    eArraySample whole;
    std::iota(whole.begin(), whole.end(), 10);
    eArraySample partial = whole;
    partial[6] = 255;
    partial[7] = 0;

    eLogBuffer buffer(0, kFrequency25Hz, eSampleWidth::Array, false);
    buffer.append(whole);
    buffer.repeatLastSample(255);
    buffer.append(partial);
    EXPECT_EQ(buffer.pageCount(), 2);
    EXPECT_EQ(buffer.arraySample(255), whole);
    EXPECT_EQ(buffer.arraySample(256), partial);
    EXPECT_EQ(buffer.range(), (eRawRange{10, 25}));
    EXPECT_EQ(buffer.sample(0), 0);
}

TEST(ChannelData, BridgesShortGapsAndOpensBuffersForTheRest)
{
    struct Case {
        int frequency;
        int nextFrequency;
        int gap;
        int repeats;  // -1 for a new buffer
    };
    constexpr int kStart = 1000;
    for (const Case& c :
         {Case{kFrequency500Hz, kFrequency500Hz, 0, 0}, Case{kFrequency500Hz, kFrequency500Hz, 499, 499},
          Case{kFrequency500Hz, kFrequency500Hz, 500, -1}, Case{kFrequency500Hz, kFrequency500Hz, -1, -1},
          Case{kFrequency500Hz, kFrequency250Hz, 0, -1}, Case{kFrequency25Hz, kFrequency25Hz, 40, 2},
          Case{kFrequency10Hz, kFrequency10Hz, 10, 0}, Case{kFrequency10Hz, kFrequency10Hz, 11, 1},
          Case{kFrequency10Hz, kFrequency10Hz, -10, 0}, Case{kFrequency10Hz, kFrequency10Hz, -11, -1}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.frequency << ", gap " << c.gap);
        eLogChannelData data(eSampleWidth::Bits16, true);
        data.bufferFor(c.frequency, kStart).appendValues(std::array{4});
        data.bufferFor(c.frequency, data.buffer(0).endTick()).appendValues(std::array{-5});
        const int tick = data.buffer(0).endTick() + c.gap;
        const eLogBuffer& next = data.bufferFor(c.nextFrequency, tick);

        std::vector<int> expected(2 + std::max(c.repeats, 0), -5);
        expected.front() = 4;
        EXPECT_EQ(samplesOf(data.buffer(0)), expected);
        EXPECT_EQ(data.bufferCount(), c.repeats < 0 ? 2 : 1);
        EXPECT_EQ(next.startTick(), c.repeats < 0 ? tick : kStart);
    }
}

TEST(ChannelData, NeverBridgesFromAnEmptyBuffer)
{
    eLogChannelData data(eSampleWidth::Bits8, false);
    data.bufferFor(kFrequency25Hz, 0);
    EXPECT_EQ(data.bufferFor(kFrequency25Hz, 40).startTick(), 40);
    EXPECT_EQ(data.buffer(0).count(), 0);
}

TEST(ChannelData, ContinuesWithinALongLogButNeverIntoTheNext)
{
    addTestLog(599900);
    addTestLog(1000);
    eLogChannelData data(eSampleWidth::Bits16, false);
    for (int tick = 0; tick <= 600000; tick += kTicksPerSecond)
        data.bufferFor(kFrequency1Hz, tick).append(std::uint16_t{1});
    ASSERT_EQ(data.bufferCount(), 2);
    EXPECT_EQ(data.buffer(1).startTick(), 600000);

    data.clear();
    data.bufferFor(kFrequency25Hz, 599880).append(std::uint16_t{1});
    EXPECT_EQ(data.bufferFor(kFrequency25Hz, 600000).startTick(), 600000);
}

TEST(ChannelData, TakesWidthAndSignFromTheRegistry)
{
    declareChannels({{"a.u8", "u8"}, {"a.s16", "s16"}, {"a.u16", "u16"}, {"a.s32", "s32"}, {"a.cells", "u8x16"}});
    const auto dataOf = [](const char* name) { return eLogChannelData(channelSlot(testChannelId(name))); };
    EXPECT_EQ(dataOf("a.u8").width(), eSampleWidth::Bits8);
    EXPECT_EQ(dataOf("a.u16").width(), eSampleWidth::Bits16);
    EXPECT_EQ(dataOf("a.s32").width(), eSampleWidth::Bits32);
    EXPECT_EQ(dataOf("a.cells").width(), eSampleWidth::Array);
    EXPECT_EQ(eLogChannelData(kFirstMathSlot).width(), eSampleWidth::Bits32);
    EXPECT_TRUE(dataOf("a.s16").isSigned());
    EXPECT_FALSE(dataOf("a.u16").isSigned());
}

}  // namespace
