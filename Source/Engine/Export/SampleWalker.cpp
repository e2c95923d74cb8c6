#include "Engine/Export/SampleWalker.h"

void eSampleWalker::seek(int tick)
{
    while (tick != kEndOfTime) {
        const int index = m_data->filledBufferIndexAt(tick);
        const int nextStart = m_data->firstSampleTick(index + 1);
        if (index >= 0) {
            m_buffer = &m_data->buffer(index);
            m_index = (tick - m_buffer->startTick() + m_buffer->interval() - 1) / m_buffer->interval();
            m_tick = m_buffer->tickOf(m_index);
            m_runEnd = std::min(m_buffer->endTick(), nextStart);
            if (m_tick < m_runEnd)
                return;
        }
        tick = nextStart;
    }
    m_tick = kEndOfTime;
}
