#include "Engine/Graph/SummaryTree.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kCacheLine = 64;

/// Whether keys from `lowest` to `highest`, kept from the lowest on, fit the type.
template <typename Key>
bool holds(std::int64_t lowest, std::int64_t highest)
{
    return static_cast<std::uint64_t>(highest - lowest) <= std::numeric_limits<Key>::max();
}

}  // namespace

template <typename Key>
eSummaryTree::ePair<Key> eSummaryTree::joinRun(const ePair<Key>* pairs, std::size_t count)
{
    // Chunks of a few pairs, the last of which may overlap the one before it: a minimum takes no harm from a pair
    // that it meets twice. The lanes alternate between the lowest keys and the inverted highest.
    using Chunk = Key __attribute__((vector_size(kChunkBytes)));
    constexpr std::size_t kPairs = kChunkPairs<Key>;
    const auto chunkAt = [pairs](std::size_t entry) {
        Chunk chunk;
        std::memcpy(&chunk, pairs + entry, sizeof(chunk));
        return chunk;
    };
    Chunk joined = chunkAt(count - kPairs);
    Chunk other = joined;
    std::size_t entry = 0;
    for (; entry + 2 * kPairs < count; entry += 2 * kPairs) {
        joined = __builtin_elementwise_min(joined, chunkAt(entry));
        other = __builtin_elementwise_min(other, chunkAt(entry + kPairs));
    }
    if (entry + kPairs < count)
        joined = __builtin_elementwise_min(joined, chunkAt(entry));
    joined = __builtin_elementwise_min(joined, other);
    // Halving the lanes in steps, each pair onto the one half a chunk away.
    if constexpr (kPairs == 4) {
        joined = __builtin_elementwise_min(joined, __builtin_shufflevector(joined, joined, 4, 5, 6, 7, 0, 1, 2, 3));
        joined = __builtin_elementwise_min(joined, __builtin_shufflevector(joined, joined, 2, 3, 0, 1, 6, 7, 4, 5));
    } else if constexpr (kPairs == 2) {
        joined = __builtin_elementwise_min(joined, __builtin_shufflevector(joined, joined, 2, 3, 0, 1));
    }
    return {joined[0], joined[1]};
}

template <typename Key>
eSummaryTree::eLevels<Key> eSummaryTree::build(std::span<const eKeyRange> blocks) const
{
    constexpr std::size_t kFanOut = kCacheLine / sizeof(ePair<Key>);
    const auto join = [](ePair<Key> one, ePair<Key> other) {
        return ePair<Key>{std::min(one.lowest, other.lowest), std::min(one.invertedHighest, other.invertedHighest)};
    };
    eLevels<Key> levels;
    std::vector<ePair<Key>> level(blocks.size());
    // Shifting right rounds down, negative keys too.
    std::ranges::transform(blocks, level.begin(), [this](const eKeyRange& block) {
        return ePair<Key>{static_cast<Key>((block.lowest >> m_shift) - m_base),
                          static_cast<Key>(~static_cast<Key>((block.highest >> m_shift) - m_base))};
    });
    // The pairs of each group joined from its start up to each one, and from each one up to its end: a window that
    // begins in one group and ends in the next is the join of the two.
    std::vector<ePair<Key>> fromStart;
    std::vector<ePair<Key>> untilEnd;
    while (!level.empty()) {
        const std::size_t count = level.size();
        std::vector<ePair<Key>> above(count / kFanOut);
        for (std::size_t group = 0; group < above.size(); ++group) {
            ePair<Key> pair = level[group * kFanOut];
            for (std::size_t entry = group * kFanOut + 1; entry < (group + 1) * kFanOut; ++entry)
                pair = join(pair, level[entry]);
            above[group] = pair;
        }

        std::vector<ePair<Key>> windows;
        if (count >= kFanOut) {
            fromStart.resize(count);
            untilEnd.resize(count);
            for (std::size_t entry = 0; entry < count; ++entry)
                fromStart[entry] = entry % kFanOut == 0 ? level[entry] : join(fromStart[entry - 1], level[entry]);
            for (std::size_t entry = count; entry-- > 0;) {
                const bool endsGroup = entry + 1 == count || (entry + 1) % kFanOut == 0;
                untilEnd[entry] = endsGroup ? level[entry] : join(untilEnd[entry + 1], level[entry]);
            }
            windows.resize(count - kFanOut + 1);
            for (std::size_t entry = 0; entry < windows.size(); ++entry)
                windows[entry] = join(untilEnd[entry], fromStart[entry + kFanOut - 1]);
        }
        levels.push_back({std::move(level), std::move(windows)});
        level = std::move(above);
    }
    return levels;
}

template <typename Key>
[[gnu::always_inline]] inline eKeyRange eSummaryTree::query(const eLevels<Key>& levels, std::size_t from,
                                                            std::size_t until) const
{
    constexpr std::size_t kFanOut = kCacheLine / sizeof(ePair<Key>);
    if (from >= until || levels.empty())
        return {};
    Key lowest = std::numeric_limits<Key>::max();
    Key invertedHighest = std::numeric_limits<Key>::max();
    const auto include = [&](const ePair<Key>& pair) {
        lowest = std::min(lowest, pair.lowest);
        invertedHighest = std::min(invertedHighest, pair.invertedHighest);
    };
    // A stretch of up to two groups lies in two or three lines of pairs, fewer than the lines of its windows and the
    // pairs beside it together: its pairs are joined where they lie, and a walk over neighbouring stretches reads
    // each line once, in order.
    if (until - from <= 2 * kFanOut && until - from >= kChunkPairs<Key>) {
        const ePair<Key> joined = joinRun(levels.front().pairs.data() + from, until - from);
        return keysOf(joined.lowest, static_cast<Key>(~joined.invertedHighest));
    }
    // The windows at either end of a longer stretch overlap its entries from the first and up to the last in whole
    // groups of the next level; those groups lie between them, and are read there the same way.
    for (const eLevel<Key>& level : levels) {
        const std::size_t count = until - from;
        if (count < kFanOut) {
            for (std::size_t entry = from; entry < until; ++entry)
                include(level.pairs[entry]);
            break;
        }
        include(level.windows[from]);
        include(level.windows[until - kFanOut]);
        if (count <= 2 * kFanOut)
            break;
        from = (from + kFanOut - 1) / kFanOut;
        until /= kFanOut;
    }
    return keysOf(lowest, static_cast<Key>(~invertedHighest));
}

int eSummaryTree::narrowShift(std::int64_t lowest, std::int64_t highest)
{
    int shift = 0;
    while (!holds<std::uint16_t>(lowest >> shift, highest >> shift))
        ++shift;
    return shift;
}

eSummaryTree::eSummaryTree(std::span<const eKeyRange> blocks, std::int64_t lowest, std::int64_t highest, int shift)
    : m_base(lowest >> shift), m_shift(shift)
{
    if (blocks.empty())
        return;
    lowest >>= shift;
    highest >>= shift;
    if (holds<std::uint16_t>(lowest, highest))
        m_levels = build<std::uint16_t>(blocks);
    else if (holds<std::uint32_t>(lowest, highest))
        m_levels = build<std::uint32_t>(blocks);
    else
        m_levels = build<std::uint64_t>(blocks);
    std::visit(
        [this]<typename Levels>(const Levels& levels) {
            if constexpr (!std::is_same_v<Levels, std::monostate>) {
                m_firstLevel = reinterpret_cast<const std::uint8_t*>(levels.front().pairs.data());
                m_firstWindows = reinterpret_cast<const std::uint8_t*>(levels.front().windows.data());
                m_pairBytes = sizeof(levels.front().pairs.front());
                m_fanOut = kCacheLine / m_pairBytes;
                m_blockCount = levels.front().pairs.size();
            }
        },
        m_levels);
}

void eSummaryTree::ranges(std::span<const eStretch> stretches, std::span<eKeyRange> ranges,
                          std::span<eKeyRange> beside) const
{
    // How many stretches ahead the first level is fetched.
    constexpr std::size_t kAhead = 8;
    const bool besides = beside.size() >= 2 * stretches.size();
    std::visit(
        [&]<typename Levels>(const Levels& levels) {
            for (std::size_t i = 0; i < stretches.size(); ++i) {
                if constexpr (std::is_same_v<Levels, std::monostate>) {
                    ranges[i] = {};
                } else {
                    if (i + kAhead < stretches.size())
                        prefetch(stretches[i + kAhead].from, stretches[i + kAhead].until);
                    const auto [from, until] = stretches[i];
                    ranges[i] = query(levels, from, until);
                    if (besides && from < until) {
                        const auto& pairs = levels.front().pairs;
                        const auto keysAt = [&](std::size_t block) -> eKeyRange {
                            return keysOf(pairs[block].lowest,
                                          static_cast<decltype(pairs[block].lowest)>(~pairs[block].invertedHighest));
                        };
                        beside[2 * i] = from > 0 ? keysAt(from - 1) : eKeyRange{};
                        beside[2 * i + 1] = until < m_blockCount ? keysAt(until) : eKeyRange{};
                    }
                }
            }
        },
        m_levels);
}

eKeyRange eSummaryTree::range(std::size_t from, std::size_t until) const
{
    return std::visit(
        [&]<typename Levels>(const Levels& levels) -> eKeyRange {
            if constexpr (std::is_same_v<Levels, std::monostate>)
                return {};
            else
                return query(levels, from, until);
        },
        m_levels);
}
