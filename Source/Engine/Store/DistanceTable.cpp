#include "Engine/Store/DistanceTable.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Store/UnitSum.h"
#include "Platform/Memory.h"

#include <limits>
#include <optional>

namespace {

/// Far beyond any drive, and small enough for sums and differences of distances never to overflow.
constexpr double kFarthest = 1e18;

[[nodiscard]] eMillimetres entryOf(double distance)
{
    return truncateToInt<eMillimetres>(std::clamp(distance, -kFarthest, kFarthest));
}

/// Writes the entries in order, with the sums that adding the speed tick by tick in a double gives. Wherever that
/// gives the same sums, they are walked in units (`eUnitSum`), so that one tick's addition need not wait for the last.
class eIntegrator {
public:
    eIntegrator(eDistanceTable::eWriter& entries, int count) : m_entries(entries), m_count(count) {}

    /// Goes on at one speed, in millimetres a tick, up to the entry of `tick`.
    void advanceTo(int tick, double step)
    {
        const int end = std::min(tick, m_count);
        while (m_tick < end) {
            if (m_units) {
                if (const std::optional<std::int64_t> move = m_units->moveOf(step)) {
                    const int walked = m_units->reach(std::min(end - m_tick, eUnitSum::kMostAtOnce), *move);
                    if (walked > 0) {
                        write(m_tick + walked,
                              [&](std::span<eMillimetres> entries) { m_units->write(entries, *move); });
                        continue;
                    }
                }
                m_distance = m_units->value();
                m_units.reset();
            }
            if (step == 0) {
                // Adding 0 to a sum gives that sum, and a zero its sign after the first addition.
                const eMillimetres entry = entryOf(m_distance);
                write(end, [entry](std::span<eMillimetres> entries) { std::ranges::fill(entries, entry); });
                m_distance += step;
                break;
            }
            // Where the sum leaves its power of two, or has none to walk in, a block's ticks are added one by one.
            double distance = m_distance;
            write(std::min(end, m_tick + static_cast<int>(eDistanceTable::kBlockTicks)),
                  [&](std::span<eMillimetres> entries) {
                      for (eMillimetres& entry : entries) {
                          entry = entryOf(distance);
                          distance += step;
                      }
                  });
            m_distance = distance;
            m_units = eUnitSum::of(m_distance);
        }
    }

private:
    /// Writes the entries up to that of `tick`, a part of a block at a time.
    template <typename Part>
    void write(int tick, Part part)
    {
        while (m_tick < tick) {
            const std::span<eMillimetres> room = m_entries.room();
            const std::span<eMillimetres> entries =
                room.first(std::min(room.size(), static_cast<std::size_t>(tick - m_tick)));
            part(entries);
            m_entries.commit(entries.size());
            m_tick += static_cast<int>(entries.size());
        }
    }

    eDistanceTable::eWriter& m_entries;
    int m_count;
    int m_tick = 0;
    double m_distance = 0;            ///< while the sum has no units
    std::optional<eUnitSum> m_units;  ///< while it has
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
    const int size = std::max(store.tickCount, 0) + 1;
    eWriter entries(*this, static_cast<std::size_t>(size));
    const eLogChannelData* data = store.channelData(slot);
    if (!data)
        return;

    const eLogChannel& channel = theLogMap.channel(slot);
    double factor = 1;
    double addend = 0;
    channel.unitConversionTo("m/s", factor, addend);
    const double speedPerRaw = channel.multiplier() * factor / channel.divider();
    const double speedAtZero = channel.offset() * factor + addend;

    eIntegrator integrator(entries, size);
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
    integrator.advanceTo(size, 0);
}

std::size_t eDistanceTable::bytes() const
{
    return m_blocks.capacity() * sizeof(eBlock) + blockCount() * kBlockTicks * sizeof(std::int16_t) +
           m_fullEntries.capacity() * sizeof(eMillimetres);
}

int eDistanceTable::tickFor(eMillimetres distance) const
{
    int low = 0;
    int high = m_size - 2;  // the last entry is no tick
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const eMillimetres here = (*this)[middle];
        if (here == distance)
            return middle;
        if (here < distance)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return low;
}

eDistanceTable::eWriter::eWriter(eDistanceTable& table, std::size_t count) : m_table(table), m_count(count)
{
    table.m_size = static_cast<int>(count);
    table.m_hasDistance = false;
    table.m_blocks.clear();
    table.m_blocks.reserve(table.blockCount());
    const std::size_t steps = table.blockCount() * kBlockTicks;
    table.m_steps = std::make_unique_for_overwrite<std::int16_t[]>(steps);
    preferHugePages(table.m_steps.get(), steps * sizeof(std::int16_t));
    table.m_fullEntries.clear();
}

void eDistanceTable::eWriter::add(eMillimetres distance)
{
    if (m_added == m_count)
        return;
    m_block[m_filled] = distance;
    ++m_added;
    if (++m_filled == kBlockTicks)
        endBlock();
}

std::span<eMillimetres> eDistanceTable::eWriter::room()
{
    return std::span(m_block).subspan(m_filled, std::min(kBlockTicks - m_filled, m_count - m_added));
}

void eDistanceTable::eWriter::commit(std::size_t count)
{
    m_added += count;
    m_filled += count;
    if (m_filled == kBlockTicks)
        endBlock();
}

void eDistanceTable::eWriter::finish()
{
    if (std::exchange(m_finished, true))
        return;
    // What was not added is 0, and so is the rest of the last block.
    while (m_added < m_count) {
        const std::span<eMillimetres> rest = room();
        std::fill(rest.begin(), rest.end(), 0);
        commit(rest.size());
    }
    if (m_filled != 0) {
        std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_filled), m_block.end(), 0);
        endBlock();
    }
}

void eDistanceTable::eWriter::endBlock()
{
    // One pass over the block, without branches: the steps are written where they stay, and they fit in two bytes
    // where each, counted from the least that two bytes hold, has no bit above the lowest sixteen.
    constexpr auto kLeastStep = static_cast<std::uint64_t>(std::numeric_limits<std::int16_t>::min());
    const eMillimetres first = m_block.front();
    std::int16_t* steps = &m_table.m_steps[m_table.m_blocks.size() * kBlockTicks];
    std::uint64_t reach = 0;
    eMillimetres any = 0;
    for (std::size_t index = 0; index < kBlockTicks; ++index) {
        const std::uint64_t step = static_cast<std::uint64_t>(m_block[index]) - static_cast<std::uint64_t>(first);
        reach |= step - kLeastStep;
        steps[index] = static_cast<std::int16_t>(step);
        any |= m_block[index];
    }
    m_table.m_hasDistance = m_table.m_hasDistance || any != 0;
    eBlock& block = m_table.m_blocks.emplace_back(eBlock{first});
    if (reach > std::numeric_limits<std::uint16_t>::max()) {
        block.fullEntries = static_cast<std::int64_t>(m_table.m_fullEntries.size());
        m_table.m_fullEntries.insert(m_table.m_fullEntries.end(), m_block.begin(), m_block.end());
    }
    m_filled = 0;
}
