// All samples of one channel slot.
#pragma once

#include "Engine/Channels/ChannelId.h"
#include "Engine/Store/LogBuffer.h"

#include <functional>

/// A tick later than any other.
inline constexpr int kEndOfTime = std::numeric_limits<int>::max();

/// The width that the registry's present slot blocks give a slot.
[[nodiscard]] eSampleWidth sampleWidthOfSlot(int slot);

/// Buffers in the order of their start ticks. There may be gaps between them, one may overlap the next, and any
/// may be empty. A buffer stays at its address for as long as it lives.
class eLogChannelData {
public:
    using Buffers = std::vector<std::unique_ptr<eLogBuffer>>;

    /// Takes width and sign from the registry.
    explicit eLogChannelData(int slot);
    eLogChannelData(eSampleWidth width, bool isSigned) : m_width(width), m_isSigned(isSigned) {}
    ~eLogChannelData() { noteChange(); }
    eLogChannelData(const eLogChannelData&) = delete;
    eLogChannelData& operator=(const eLogChannelData&) = delete;

    /// Counts, over all records, every buffer that was opened or dropped and every record that was deleted or moved
    /// to another slot. While the count stays the same, a buffer that `bufferFor` gave last and that was then the
    /// record's last is what it would give again at that buffer's end tick, in the same log; and a record stays at
    /// its address and in its slot.
    [[nodiscard]] static std::uint64_t changeCount() { return theChanges; }
    static void noteChange() { ++theChanges; }

    [[nodiscard]] eSampleWidth width() const { return m_width; }
    [[nodiscard]] bool isSigned() const { return m_isSigned; }

    [[nodiscard]] const Buffers& buffers() const { return m_buffers; }
    [[nodiscard]] int bufferCount() const { return static_cast<int>(m_buffers.size()); }
    [[nodiscard]] const eLogBuffer& buffer(int index) const { return *m_buffers[index]; }

    /// The last buffer that starts at or before `tick`, or -1.
    [[nodiscard]] int bufferIndexAt(int tick) const;

    /// The last buffer with samples that starts at or before `tick`, or -1.
    [[nodiscard]] int filledBufferIndexAt(int tick) const;

    /// Where the first buffer with samples starts, looking from that index on; `kEndOfTime` without one.
    [[nodiscard]] int firstSampleTick(int fromIndex = 0) const;

    [[nodiscard]] eRawRange range() const;

    /// The buffer to which the sample of `tick`, and those that follow it, are to be appended. A gap of less than a
    /// second is first filled with the last sample; a longer one, a step back, another rate or another log opens a
    /// new buffer.
    eLogBuffer& bufferFor(int frequencyIndex, int tick)
    {
        if (tick < m_sameLogBefore && m_last->endTick() == tick && m_last->frequencyIndex() == frequencyIndex)
            [[likely]]
            return *m_last;
        return bridgeOrOpen(frequencyIndex, tick);
    }

    /// A new buffer, whatever the last one holds. It takes its place in the order of start ticks.
    eLogBuffer& openBuffer(int frequencyIndex, int tick);

    /// Frees the buffers that start from `startTick` up to `endTick`.
    void removeBuffers(int startTick, int endTick);

    /// Moves each buffer by what `shiftAt` gives for its start tick.
    void moveBuffers(const std::function<int(int)>& shiftAt);

    void clear();

private:
    eLogBuffer& bridgeOrOpen(int frequencyIndex, int tick);
    void forgetLast();

    static inline std::uint64_t theChanges = 0;  // only the GUI thread touches the store

    eLogBuffer* m_last = nullptr;                           ///< what `bufferFor` gave last
    int m_sameLogBefore = std::numeric_limits<int>::min();  ///< no other log can begin between `m_last` and this tick
    eSampleWidth m_width;
    bool m_isSigned;
    Buffers m_buffers;
};

/// Frees the buffers and keeps the record, which may be none.
inline void freeLogChannelData(eLogChannelData* data)
{
    if (data)
        data->clear();
}

/// The raw sample, or the one bit of it that `id` names.
[[nodiscard]] inline int readRawSample(const eLogBuffer& buffer, eChannelId id, int index)
{
    const int sample = buffer.sample(index);
    return isBitId(id) ? sample >> channelBit(id) & 1 : sample;
}
