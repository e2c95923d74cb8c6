// Reads one channel's samples by tick.
#pragma once

#include "Engine/Channels/Ticks.h"
#include "Engine/Store/ChannelData.h"

#include <wx/string.h>

class eLogChannel;

/// The ticks of two neighbouring samples.
struct eSampleTicks {
    int before = 0;
    int after = 0;

    bool operator==(const eSampleTicks&) const = default;
};

/// Walks one channel's samples. Reading within a buffer is O(1) a sample; a jump is a binary search. It points into
/// the log store, and must not be used after the channel's samples have changed.
class eChannelReader {
public:
    eChannelReader() = default;

    /// An alias reads its target, a bit id its bit. `defaultValue` is the raw value before the first sample.
    explicit eChannelReader(eChannelId id, int defaultValue = 0) { open(id, defaultValue); }
    explicit eChannelReader(const wxString& name, int defaultValue = 0) { openByName(name, defaultValue); }

    void open(eChannelId id, int defaultValue = 0);

    /// The name is a descriptor's own, compared exactly.
    void openByName(const wxString& name, int defaultValue = 0);
    void reset() { *this = {}; }

    /// Whether the channel has any sample.
    [[nodiscard]] bool hasData() const { return m_buffer != nullptr; }

    /// The raw sample at or before `tick`. The last sample holds across gaps and after the end.
    [[nodiscard]] int valueAtTick(int tick)
    {
        return moveTo(tick) ? readRawSample(*m_buffer, m_channelId, m_buffer->indexAt(tick)) : m_defaultValue;
    }

    [[nodiscard]] int valueAtFrame(int frame) { return valueAtTick(frame * kTicksPerFrame); }

    /// What `valueAtTick` gives at `firstTick` and every `tickStep` (1 or more) after it, but much faster.
    void readValues(int firstTick, int tickStep, std::span<int> values);

    /// Without an array sample, every byte is the default's low byte.
    [[nodiscard]] eArraySample arrayValueAtTick(int tick);
    [[nodiscard]] eArraySample arrayValueAtFrame(int frame) { return arrayValueAtTick(frame * kTicksPerFrame); }

    /// The tick of the sample that `valueAtTick` reads, and that tick plus the interval; both 0 without a sample.
    [[nodiscard]] eSampleTicks sampleTicksAround(int tick);

    /// Whether a sample lies exactly there. Where the default is read, only tick 0 counts.
    [[nodiscard]] bool isSampleTick(int tick) { return sampleTicksAround(tick).before == tick; }

    /// The last buffer that starts at or before the tick; 0 before the first, -1 without buffers.
    [[nodiscard]] int bufferIndexAt(int tick) const;
    [[nodiscard]] int bufferCount() const { return m_data->bufferCount(); }
    [[nodiscard]] int bufferStart(int index) const { return m_data->buffer(index).startTick(); }
    [[nodiscard]] int bufferInterval(int index) const { return m_data->buffer(index).interval(); }
    [[nodiscard]] int bufferDuration(int index) const { return m_data->buffer(index).duration(); }

    /// Where the samples end; 0 without buffers.
    [[nodiscard]] int endTick() const;
    [[nodiscard]] int endFrame() const { return endTick() / kTicksPerFrame; }

    /// Over all samples, whole also for a bit id.
    [[nodiscard]] eRawRange rawRange() const { return m_data->range(); }

    /// The samples' range, widened to the descriptor's fixed range. Its maximum is always above its minimum.
    [[nodiscard]] eRawRange displayRawRange() const;

    /// Never an alias.
    [[nodiscard]] eChannelId channelId() const { return m_channelId; }
    [[nodiscard]] const eLogChannelData& data() const { return *m_data; }
    [[nodiscard]] eLogChannel& channel() const;
    [[nodiscard]] wxString channelName() const;

    void dumpBuffers() const;

private:
    /// False when the tick lies before the first sample.
    bool moveTo(int tick) { return (tick >= m_from && tick < m_until) || seek(tick); }
    bool seek(int tick);
    [[nodiscard]] static const eLogChannelData& noData();

    const eLogChannelData* m_data = &noData();
    const eLogBuffer* m_buffer = nullptr;  ///< never an empty one
    int m_from = 0;                        ///< `m_buffer` answers for the ticks from here up to `m_until`
    int m_until = 0;
    eChannelId m_channelId = kNoChannel;
    int m_defaultValue = 0;
};
