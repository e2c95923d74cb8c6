// The distance covered at every tick, integrated from a speed channel.
#pragma once

#include <algorithm>
#include <cstdint>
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

class eDistanceTable {
public:
    /// The distance from tick 0. A tick outside the table reads its nearest end.
    [[nodiscard]] eMillimetres operator[](int tick) const
    {
        return m_distances[std::clamp(tick, 0, static_cast<int>(m_distances.size()) - 1)];
    }

    /// One entry for each tick, and one for the end of the tick line.
    [[nodiscard]] std::span<const eMillimetres> entries() const { return m_distances; }

    /// Integrates a slot over the store's tick line. The last speed holds across gaps, but not beyond its own log.
    /// A slot without samples, or out of range, gives zeros.
    void build(const eLogStore& store, int slot);

    void clear() { m_distances = std::vector<eMillimetres>(1); }

    [[nodiscard]] bool hasDistance() const;

    /// A tick that has this distance, or else a tick next to where it lies, on either side. Callers clamp the result
    /// into their lap.
    [[nodiscard]] int tickFor(eMillimetres distance) const;

private:
    std::vector<eMillimetres> m_distances = std::vector<eMillimetres>(1);  ///< never empty
};
