// A run of equally spaced samples of one channel.
#pragma once

#include "Engine/Store/PagePool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <vector>

/// The values are the bytes of one sample.
enum class eSampleWidth : std::uint8_t { Bits8 = 1, Bits16 = 2, Bits32 = 4, Array = 16 };

/// Eight byte pairs; the pair (255, 0) marks an absent element.
using eArraySample = std::array<std::uint8_t, 16>;

[[nodiscard]] inline int arraySampleMin(const eArraySample& sample)
{
    return *std::min_element(sample.begin(), sample.end());
}

[[nodiscard]] inline int arraySampleMax(const eArraySample& sample)
{
    return *std::max_element(sample.begin(), sample.end());
}

/// The extremes of some raw values, both included. It starts empty.
struct eRawRange {
    int minimum = std::numeric_limits<int>::max();
    int maximum = std::numeric_limits<int>::min();

    [[nodiscard]] bool isEmpty() const { return maximum < minimum; }

    void include(eRawRange other)
    {
        minimum = std::min(minimum, other.minimum);
        maximum = std::max(maximum, other.maximum);
    }

    bool operator==(const eRawRange&) const = default;
};

/// Samples lie in pages that never move, as narrow as the channel's type. Appending only stores them: the extremes
/// are found when they are first asked for.
class eLogBuffer {
public:
    static constexpr int kPageBytes = kSamplePageBytes;

    eLogBuffer(int startTick, int frequencyIndex, eSampleWidth width, bool isSigned);

    [[nodiscard]] int startTick() const { return m_startTick; }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int frequencyIndex() const { return m_frequencyIndex; }
    [[nodiscard]] eSampleWidth width() const { return m_width; }
    [[nodiscard]] bool isSigned() const { return m_isSigned; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }

    /// Ticks from one sample to the next.
    [[nodiscard]] int interval() const { return m_interval; }
    [[nodiscard]] int duration() const { return m_count * m_interval; }
    [[nodiscard]] int tickOf(int index) const { return m_startTick + index * m_interval; }

    /// Where the next sample would lie.
    [[nodiscard]] int endTick() const { return tickOf(m_count); }

    /// The sample at or before `tick`, clamped to the buffer, which must not be empty.
    [[nodiscard]] int indexAt(int tick) const
    {
        return tick <= m_startTick ? 0 : std::min((tick - m_startTick) / m_interval, m_count - 1);
    }

    /// The raw value at an index below `count`; 0 for an array channel.
    [[nodiscard]] int sample(int index) const
    {
        switch (m_width) {
        case eSampleWidth::Bits8: return m_isSigned ? load<std::int8_t>(index) : load<std::uint8_t>(index);
        case eSampleWidth::Bits16: return m_isSigned ? load<std::int16_t>(index) : load<std::uint16_t>(index);
        case eSampleWidth::Bits32: return load<std::int32_t>(index);
        case eSampleWidth::Array: break;
        }
        return 0;
    }

    /// Only for an array channel.
    [[nodiscard]] eArraySample arraySample(int index) const { return load<eArraySample>(index); }

    /// Has the processor fetch the sample at an index below `count`, without waiting for it.
    void prefetch(int index) const
    {
        const std::size_t offset = static_cast<unsigned>(index) * static_cast<std::size_t>(m_width);
        __builtin_prefetch(m_pages[offset / kPageBytes]->bytes + offset % kPageBytes);
    }

    /// The same for each line of the processor's cache that the samples from `first` up to `end` lie in, all of
    /// which must exist: pages begin on a line.
    void prefetchLines(int first, int end) const
    {
        constexpr std::size_t kLineBytes = 64;
        const auto width = static_cast<std::size_t>(m_width);
        const std::size_t endOffset = static_cast<unsigned>(end) * width;
        for (std::size_t offset = static_cast<unsigned>(first) * width / kLineBytes * kLineBytes; offset < endOffset;
             offset += kLineBytes)
            __builtin_prefetch(m_pages[offset / kPageBytes]->bytes + offset % kPageBytes);
    }

    /// The bytes of the samples from `first` up to `end`, all of which must exist, where they lie in one page; else
    /// null. They are stored as the width and the sign say.
    [[nodiscard]] const std::uint8_t* bytesInPage(int first, int end) const
    {
        const auto width = static_cast<std::size_t>(m_width);
        const std::size_t offset = static_cast<unsigned>(first) * width;
        const std::size_t last = static_cast<unsigned>(end) * width - 1;
        if (offset / kPageBytes != last / kPageBytes)
            return nullptr;
        return m_pages[offset / kPageBytes]->bytes + offset % kPageBytes;
    }

    /// Fills `values` with consecutive samples, all of which must exist. Far faster than `sample` for each.
    void read(int firstIndex, std::span<int> values) const;

    /// Of an array channel: over the bytes of the samples without an absent element.
    [[nodiscard]] eRawRange range() const;

    /// The same over the indexes from `first` up to `end`, by reading them all.
    [[nodiscard]] eRawRange rangeOf(int first, int end) const;

    /// Takes std::uint8_t, std::uint16_t, std::int32_t, their counterparts of the other sign, or eArraySample.
    /// A sample of another width than the buffer's is dropped.
    template <typename Sample>
    void append(const Sample& value)
    {
        if (sizeof(Sample) != static_cast<std::size_t>(m_width))
            return;
        if (m_next == m_pageEnd) [[unlikely]]
            addPage();
        std::uint8_t* place = m_next;
        m_next += sizeof(Sample);
        ++m_count;
        std::memcpy(place, &value, sizeof(Sample));
    }

    /// Appends `produce(0)` to `produce(count - 1)` in one tight loop: the way to unpack a frame or a block of records.
    template <typename Sample, typename Producer>
    void appendEach(int count, Producer produce)
    {
        if (sizeof(Sample) != static_cast<std::size_t>(m_width))
            return;
        for (int index = 0; index < count;) {
            if (m_next == m_pageEnd) [[unlikely]]
                addPage();
            std::uint8_t* place = m_next;
            const auto roomBytes = static_cast<std::size_t>(m_pageEnd - place);
            const int taken = std::min(count - index, static_cast<int>(roomBytes / sizeof(Sample)));
            m_next += taken * sizeof(Sample);
            m_count += taken;
            for (const int end = index + taken; index < end; ++index, place += sizeof(Sample)) {
                const Sample value = produce(index);
                std::memcpy(place, &value, sizeof(Sample));
            }
        }
    }

    /// Appends raw values, cut to the buffer's width. An array channel takes none.
    void appendValues(std::span<const int> values);

    /// The buffer must not be empty.
    void repeatLastSample(int times);

    /// The pages of all buffers that are alive.
    [[nodiscard]] static int allocatedPages() { return samplePagesInUse(); }

private:
    friend class eLogChannelData;  // moves buffers along the tick line and keeps them in order

    struct ePage {
        static void* operator new(std::size_t) { return allocateSamplePage(); }
        static void operator delete(void* page) { freeSamplePage(page); }

        std::uint8_t bytes[kPageBytes];
    };

    template <typename Sample>
    [[nodiscard]] Sample load(int index) const
    {
        const std::size_t offset = static_cast<unsigned>(index) * sizeof(Sample);
        Sample value;
        std::memcpy(&value, m_pages[offset / kPageBytes]->bytes + offset % kPageBytes, sizeof(Sample));
        return value;
    }

    template <typename Sample>
    void readAs(int firstIndex, std::span<int> values) const;
    void addPage();

    std::uint8_t* m_next = nullptr;  ///< where the next sample goes
    std::uint8_t* m_pageEnd = nullptr;
    int m_startTick;
    int m_count = 0;
    int m_interval;
    int m_frequencyIndex;
    eSampleWidth m_width;
    bool m_isSigned;
    std::vector<std::unique_ptr<ePage>> m_pages;
    mutable eRawRange m_range;  ///< of the first `m_rangedCount` samples
    mutable int m_rangedCount = 0;
};
