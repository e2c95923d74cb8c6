// Visits the samples of a channel themselves, never the ticks between them.
#pragma once

#include "Engine/Store/ChannelReader.h"

/// Meets exactly the samples that the reader gives: where two buffers overlap, the later one counts.
class eSampleWalker {
public:
    /// Starts at the first sample at or after the tick.
    eSampleWalker(const eChannelReader& reader, int firstTick) : m_data(&reader.data()), m_id(reader.channelId())
    {
        seek(firstTick);
    }

    /// `kEndOfTime` when no sample is left.
    [[nodiscard]] int tick() const { return m_tick; }

    [[nodiscard]] int raw() const { return readRawSample(*m_buffer, m_id, m_index); }

    void next()
    {
        if (m_tick + m_buffer->interval() >= m_runEnd) {
            seek(m_tick + 1);
            return;
        }
        m_tick += m_buffer->interval();
        ++m_index;
    }

private:
    void seek(int tick);

    const eLogChannelData* m_data;
    eChannelId m_id;
    const eLogBuffer* m_buffer = nullptr;
    int m_index = 0;
    int m_tick = kEndOfTime;
    int m_runEnd = 0;  ///< where `m_buffer` ends or the next one takes over
};
