// The store's samples and its cursor.
#include "Engine/Store/LogStore.h"

#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/LogMap.h"

#include <utility>

eLogStore theLogStore;

namespace {

/// How many samples a channel may fall short of the tick line's end and still count as lasting to it.
constexpr int kSamplesOfGrace = 2;

std::optional<int> lastRawValue(const eLogChannelData& data, int tickCount)
{
    const int index = data.filledBufferIndexAt(kEndOfTime);
    if (index < 0)
        return std::nullopt;
    const eLogBuffer& last = data.buffer(index);
    if (tickCount >= last.tickOf(last.count() + kSamplesOfGrace))
        return std::nullopt;
    return last.sample(last.count() - 1);
}

/// Before the first sample, that sample counts.
std::optional<int> nearestRawValue(const eLogChannelData& data, int tick)
{
    const int index = data.filledBufferIndexAt(std::max(tick, data.firstSampleTick()));
    if (index < 0)
        return std::nullopt;
    return data.buffer(index).sample(data.buffer(index).indexAt(tick));
}

}  // namespace

const eLogChannelData* eLogStore::samplesOf(eChannelId id) const
{
    const eChannelId target = resolveAlias(id);
    return target == kNoChannel || isConstantId(target) ? nullptr : channelData(channelSlot(target));
}

eChannelTable eLogStore::saveChannelTable()
{
    eLogChannelData::noteChange();
    return std::exchange(m_channels, eChannelTable(kChannelSlotCount));
}

void eLogStore::restoreChannelTable(eChannelTable table)
{
    eLogChannelData::noteChange();
    m_channels = std::move(table);
    m_channels.resize(kChannelSlotCount);
}

void eLogStore::appendLoggerValue(int slot, std::uint16_t value)
{
    if (slot >= 0 && slot < kChannelSlotCount)
        ensureChannelData(slot).bufferFor(kFrequency25Hz, tickCount).append(value);
}

int eLogStore::setCursor(int tick)
{
    cursorTick = tick < visibleTickCount ? tick : kNoCursor;
    return tick;
}

int eLogStore::absoluteCursorTick() const
{
    if (cursorTick == kNoCursor || !lapComparisonActive || !isLap(baseLap))
        return cursorTick;
    const eLogLap& lap = laps[baseLap];
    const std::int64_t x = cursorTick;
    const int tick = xAxisMode == eXAxisMode::Time
                         ? clampToInt(lap.startTick + x)
                         : tickIndexForDistance(distanceTable[lap.startTick] + x * kMillimetresPerAxisUnit);
    return std::max(lap.startTick, std::min(tick, lap.endTick - 1));
}

std::optional<double> eLogStore::valueAtCursor(int slot) const
{
    const eLogChannelData* data = channelData(slot);
    if (!data)
        return std::nullopt;
    const int tick = absoluteCursorTick();
    const std::optional<int> raw = tick < tickCount ? nearestRawValue(*data, tick) : lastRawValue(*data, tickCount);
    if (!raw)
        return std::nullopt;
    return theLogMap.channel(slot).rawToPhysical(*raw);
}
