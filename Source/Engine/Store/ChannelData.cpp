#include "Engine/Store/ChannelData.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

namespace {

/// The shortest gap that is not filled with the last sample.
constexpr int kLongGap = kTicksPerSecond;

/// A 10 Hz sample does not fall on the frames' grid, so it may come this much early or late.
constexpr int kTenHertzJitter = 10;

/// The devices' test for a signed type, which takes "bool" for one too.
bool hasOddCode(eStorageType type)
{
    return static_cast<int>(type) % 2 != 0;
}

}  // namespace

eSampleWidth sampleWidthOfSlot(int slot)
{
    constexpr std::array<eSampleWidth, kStorageClassCount> kWidthOfClass{eSampleWidth::Bits8, eSampleWidth::Array,
                                                                         eSampleWidth::Bits32, eSampleWidth::Bits16};
    return kWidthOfClass[static_cast<int>(theLogMap.slotClass(slot))];
}

eLogChannelData::eLogChannelData(int slot)
    : eLogChannelData(sampleWidthOfSlot(slot), hasOddCode(theLogMap.channel(slot).rawType()))
{
}

int eLogChannelData::bufferIndexAt(int tick) const
{
    const auto later = std::partition_point(m_buffers.begin(), m_buffers.end(),
                                            [tick](const auto& buffer) { return buffer->startTick() <= tick; });
    return static_cast<int>(later - m_buffers.begin()) - 1;
}

int eLogChannelData::filledBufferIndexAt(int tick) const
{
    int index = bufferIndexAt(tick);
    while (index >= 0 && m_buffers[index]->count() == 0)
        --index;
    return index;
}

int eLogChannelData::firstSampleTick(int fromIndex) const
{
    for (int index = fromIndex; index < bufferCount(); ++index) {
        if (m_buffers[index]->count() > 0)
            return m_buffers[index]->startTick();
    }
    return kEndOfTime;
}

eRawRange eLogChannelData::range() const
{
    eRawRange result;
    for (const auto& buffer : m_buffers)
        result.include(buffer->range());
    return result;
}

eLogBuffer& eLogChannelData::bridgeOrOpen(int frequencyIndex, int tick)
{
    if (m_buffers.empty())
        return openBuffer(frequencyIndex, tick);

    eLogBuffer& last = *m_buffers.back();
    const int tolerance = frequencyIndex == kFrequency10Hz ? kTenHertzJitter : 0;
    const int gap = tick - last.endTick();
    const bool needsBridge = gap > tolerance;
    if (last.frequencyIndex() != frequencyIndex || gap < -tolerance || gap >= kLongGap ||
        (needsBridge && last.count() == 0) ||
        theLogStore.fileIndexAt(tick) != theLogStore.fileIndexAt(last.startTick()))
        return openBuffer(frequencyIndex, tick);

    if (needsBridge)
        last.repeatLastSample((gap - tolerance + last.interval() - 1) / last.interval());
    m_last = &last;
    m_sameLogBefore = nextLogStart(tick);
    return last;
}

eLogBuffer& eLogChannelData::openBuffer(int frequencyIndex, int tick)
{
    noteChange();
    forgetLast();
    return **m_buffers.insert(m_buffers.begin() + (bufferIndexAt(tick) + 1),
                              std::make_unique<eLogBuffer>(tick, frequencyIndex, m_width, m_isSigned));
}

void eLogChannelData::removeBuffers(int startTick, int endTick)
{
    noteChange();
    forgetLast();
    std::erase_if(m_buffers, [&](const auto& buffer) {
        return buffer->startTick() >= startTick && buffer->startTick() < endTick;
    });
}

void eLogChannelData::moveBuffers(const std::function<int(int)>& shiftAt)
{
    noteChange();
    forgetLast();
    for (const auto& buffer : m_buffers)
        buffer->m_startTick += shiftAt(buffer->m_startTick);
    std::stable_sort(m_buffers.begin(), m_buffers.end(),
                     [](const auto& a, const auto& b) { return a->startTick() < b->startTick(); });
}

void eLogChannelData::clear()
{
    noteChange();
    forgetLast();
    m_buffers.clear();
}

void eLogChannelData::forgetLast()
{
    m_last = nullptr;
    m_sameLogBefore = std::numeric_limits<int>::min();
}
