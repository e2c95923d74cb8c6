#include "Engine/Store/DistanceTable.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Memory.h"

namespace {

/// Far beyond any drive, and small enough for sums and differences of distances never to overflow.
constexpr double kFarthest = 1e18;

/// Writes the entries in order, summing the distance in full precision.
class eIntegrator {
public:
    explicit eIntegrator(std::span<eMillimetres> entries) : m_entries(entries) {}

    /// Goes on at one speed, in millimetres a tick, up to the entry of `tick`.
    void advanceTo(int tick, double step)
    {
        for (const int end = std::min(tick, static_cast<int>(m_entries.size())); m_tick < end; ++m_tick) {
            m_entries[m_tick] = truncateToInt<eMillimetres>(std::clamp(m_distance, -kFarthest, kFarthest));
            m_distance += step;
        }
    }

private:
    std::span<eMillimetres> m_entries;
    int m_tick = 0;
    double m_distance = 0;
};

/// Up to where a buffer, and then its last sample, gives the speed.
int reachOf(const eLogStore& store, const eLogChannelData& data, int index)
{
    const int file = store.fileIndexAt(data.buffer(index).startTick());
    const int logEnd =
        file >= 0 && file + 1 < store.fileCount() ? store.loadedFiles[file].span.endTick : store.tickCount;
    return std::min(logEnd, data.firstSampleTick(index + 1));
}

}  // namespace

int speedSlot(eSpeedSource source)
{
    switch (source) {
    case eSpeedSource::Ecu: return static_cast<int>(theLogMap.cachedIds().vehicleSpeed);
    case eSpeedSource::Gps: return static_cast<int>(theLogMap.cachedIds().gpsSpeed);
    case eSpeedSource::Alias: break;
    }
    const eAliasLookup& aliases = theAliasLookup();
    const eChannelId id = aliases.resolvedChannel(aliases.findAlias("@SPEED"));
    return id == kNoChannel ? kChannelSlotCount : channelSlot(id);
}

void eDistanceTable::build(const eLogStore& store, int slot)
{
    const std::size_t size = std::max(store.tickCount, 0) + 1;
    m_distances.clear();
    reserveLarge(m_distances, size);
    m_distances.resize(size);
    const eLogChannelData* data = store.channelData(slot);
    if (!data)
        return;

    const eLogChannel& channel = theLogMap.channel(slot);
    double factor = 1;
    double addend = 0;
    channel.unitConversionTo("m/s", factor, addend);
    const double speedPerRaw = channel.multiplier() * factor / channel.divider();
    const double speedAtZero = channel.offset() * factor + addend;

    eIntegrator integrator(m_distances);
    for (int index = 0; index < data->bufferCount(); ++index) {
        const eLogBuffer& buffer = data->buffer(index);
        if (buffer.count() == 0)
            continue;
        const int reach = reachOf(store, *data, index);
        integrator.advanceTo(buffer.startTick(), 0);
        for (int sample = 0; sample < buffer.count(); ++sample) {
            const int until = sample + 1 < buffer.count() ? std::min(buffer.tickOf(sample + 1), reach) : reach;
            integrator.advanceTo(until, kMillisecondsPerTick * (buffer.sample(sample) * speedPerRaw + speedAtZero));
        }
    }
    integrator.advanceTo(store.tickCount + 1, 0);
}

bool eDistanceTable::hasDistance() const
{
    return std::any_of(m_distances.begin(), m_distances.end(), [](eMillimetres distance) { return distance != 0; });
}

int eDistanceTable::tickFor(eMillimetres distance) const
{
    int low = 0;
    int high = static_cast<int>(m_distances.size()) - 2;  // the last entry is no tick
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_distances[middle] == distance)
            return middle;
        if (m_distances[middle] < distance)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return low;
}
