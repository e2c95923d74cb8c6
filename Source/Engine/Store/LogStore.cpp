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

}  // namespace

int eLogStore::firstOwnTick(const eLogChannelData& data, int tick) const
{
    const int logStart = logStartAt(tick);
    const int before = data.filledBufferIndexAt(logStart - 1);
    if (before >= 0 && data.buffer(before).tickOf(data.buffer(before).count() - 1) >= logStart)
        return logStart;
    return data.firstSampleTick(before + 1);
}

int eLogStore::bufferInForceAt(const eLogChannelData& data, int tick) const
{
    const int index = data.filledBufferIndexAt(tick);
    return index >= 0 && tick < heldUntil(data, index) ? index : -1;
}

int eLogStore::heldUntil(const eLogChannelData& data, int index) const
{
    const eLogBuffer& buffer = data.buffer(index);
    const int nextLog = fileIndexAt(buffer.tickOf(buffer.count() - 1)) + 1;
    const int nextLogStart = nextLog < fileCount() ? loadedFiles[nextLog].span.startTick : kEndOfTime;
    return std::min(data.firstSampleTick(index + 1), nextLogStart);
}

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
    std::optional<int> raw;
    if (tick >= tickCount) {
        raw = lastRawValue(*data, tickCount);
    } else if (const int own = firstOwnTick(*data, tick); own != kEndOfTime && fileIndexAt(own) == fileIndexAt(tick)) {
        const eLogBuffer& buffer = data->buffer(data->filledBufferIndexAt(std::max(tick, own)));
        raw = buffer.sample(buffer.indexAt(tick));
    }
    if (!raw)
        return std::nullopt;
    return theLogMap.channel(slot).rawToPhysical(*raw);
}
