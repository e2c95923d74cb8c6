// The distance covered at every tick, integrated from a speed channel.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class eLogStore;

using eMillimetres = std::int64_t;

/// One unit of the graph log's distance axis.
inline constexpr int kMillimetresPerAxisUnit = 100;

/// The values are stored in files.
enum class eSpeedSource { Ecu = 0, Gps = 1, Alias = 2 };

/// The slot that a source stands for at present; out of range when there is no such channel.
[[nodiscard]] int speedSlot(eSpeedSource source);

/// The distance at every tick takes two bytes: each block of ticks holds its first distance in full and the others as
/// what they add to it. A block whose distances move too fast for that, as a channel that is no speed might, holds
/// them all in full.
class eDistanceTable {
public:
    static constexpr std::size_t kBlockTicks = 64;

    /// The distance from tick 0. A tick outside the table reads its nearest end.
    [[nodiscard]] eMillimetres operator[](int tick) const
    {
        const auto entry = static_cast<std::size_t>(std::clamp(tick, 0, m_size - 1));
        const eBlock& block = m_blocks[entry / kBlockTicks];
        if (block.fullEntries < 0) [[likely]]
            return block.first + m_steps[entry];
        return m_fullEntries[static_cast<std::size_t>(block.fullEntries) + entry % kBlockTicks];
    }

    /// One entry for each tick, and one for the end of the tick line.
    [[nodiscard]] int size() const { return m_size; }

    /// What the entries take in memory.
    [[nodiscard]] std::size_t bytes() const;

    /// Integrates a slot over the store's tick line. The last speed holds across gaps, but not beyond its own log.
    /// A slot without samples, or out of range, gives zeros.
    void build(const eLogStore& store, int slot);

    void clear() { *this = eDistanceTable(); }

    /// Whether any entry is not 0.
    [[nodiscard]] bool hasDistance() const { return m_hasDistance; }

    /// A tick that has this distance, or else a tick next to where it lies, on either side. Callers clamp the result
    /// into their lap.
    [[nodiscard]] int tickFor(eMillimetres distance) const;

    /// Takes the entries in order, from tick 0 on; `build` writes them so.
    class eWriter {
    public:
        /// Room for `count` entries, in place of the table's.
        eWriter(eDistanceTable& table, std::size_t count);
        ~eWriter() { finish(); }
        eWriter(const eWriter&) = delete;
        eWriter& operator=(const eWriter&) = delete;

        void add(eMillimetres distance);

        /// Where the next entries go, in place of `add`: the rest of a block, at most. `commit` then takes the first
        /// `count` of them.
        [[nodiscard]] std::span<eMillimetres> room();
        void commit(std::size_t count);

        /// The entries that were not added are 0.
        void finish();

    private:
        void endBlock();

        eDistanceTable& m_table;
        std::size_t m_count;
        std::size_t m_added = 0;
        std::size_t m_filled = 0;  ///< of the block
        std::array<eMillimetres, kBlockTicks> m_block{};
        bool m_finished = false;
    };

private:
    struct eBlock {
        eMillimetres first = 0;
        std::int64_t fullEntries = -1;  ///< where its entries lie in `m_fullEntries`, or -1
    };

    [[nodiscard]] std::size_t blockCount() const
    {
        return (static_cast<std::size_t>(m_size) + kBlockTicks - 1) / kBlockTicks;
    }

    int m_size = 1;
    std::vector<eBlock> m_blocks = std::vector<eBlock>(1);
    /// By tick, from its block's first; a block whose entries are full has steps that are never read. Not a vector,
    /// which would write every one of them twice.
    std::unique_ptr<std::int16_t[]> m_steps = std::make_unique<std::int16_t[]>(kBlockTicks);
    std::vector<eMillimetres> m_fullEntries;
    bool m_hasDistance = false;
};
