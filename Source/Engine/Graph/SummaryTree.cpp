#include "Engine/Graph/SummaryTree.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::size_t kCacheLine = 64;

/// In lines of the cache.
constexpr std::size_t kScannedBlocks = 8;

/// The least key of the even places and of the odd places of `count` keys, at least a line of the cache's worth. A
/// line's worth of keys at a time, lane by lane, which the compiler turns into a few vector steps. The last line ends
/// with the keys and may overlap the one before it: a key read twice changes nothing.
template <typename Key>
[[gnu::always_inline]] inline std::pair<Key, Key> leastOfLines(const std::byte* keys, std::size_t count)
{
    constexpr std::size_t kLanes = kCacheLine / sizeof(Key);
    std::array<Key, kLanes> least;
    least.fill(std::numeric_limits<Key>::max());
    for (std::size_t key = 0;; key += kLanes) {
        const std::size_t start = std::min(key, count - kLanes);
        std::array<Key, kLanes> line;
        std::memcpy(line.data(), keys + start * sizeof(Key), sizeof(line));
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            least[lane] = std::min(least[lane], line[lane]);
        if (start == count - kLanes)
            break;
    }
    // Halves fold onto each other, even lanes onto even ones, until two lanes are left.
    for (std::size_t width = kLanes / 2; width >= 2; width /= 2) {
        for (std::size_t lane = 0; lane < width; ++lane)
            least[lane] = std::min(least[lane], least[lane + width]);
    }
    return {least[0], least[1]};
}

template <typename Key>
std::pair<Key, Key> leastOfLinesPlain(const std::byte* keys, std::size_t count)
{
    return leastOfLines<Key>(keys, count);
}

/// The same with the wider vector steps of most processors of the last decade, which also compare keys wider than
/// 16 bits in one step.
template <typename Key>
[[gnu::target("avx2")]] std::pair<Key, Key> leastOfLinesWide(const std::byte* keys, std::size_t count)
{
    return leastOfLines<Key>(keys, count);
}

template <typename Key>
using eScan = std::pair<Key, Key> (*)(const std::byte*, std::size_t);

/// The widest of the two that the processor runs.
template <typename Key>
eScan<Key> scanOf()
{
    static const eScan<Key> scan = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? leastOfLinesWide<Key> : leastOfLinesPlain<Key>;
    }();
    return scan;
}

template <typename Key>
bool holds(std::int64_t lowest, std::int64_t highest)
{
    return lowest >= std::numeric_limits<Key>::min() && highest <= std::numeric_limits<Key>::max();
}

}  // namespace

template <typename Key>
eSummaryTree::eLevels<Key> eSummaryTree::build(std::span<const eKeyRange> blocks)
{
    constexpr std::size_t kFanOut = kCacheLine / sizeof(ePair<Key>);
    eLevels<Key> levels;
    std::vector<ePair<Key>> level(blocks.size());
    std::ranges::transform(blocks, level.begin(), [](const eKeyRange& block) {
        return ePair<Key>{static_cast<Key>(block.lowest), static_cast<Key>(~static_cast<Key>(block.highest))};
    });
    while (!level.empty()) {
        std::vector<ePair<Key>> above(level.size() / kFanOut);
        for (std::size_t group = 0; group < above.size(); ++group) {
            ePair<Key> pair = level[group * kFanOut];
            for (std::size_t block = group * kFanOut + 1; block < (group + 1) * kFanOut; ++block) {
                pair.lowest = std::min(pair.lowest, level[block].lowest);
                pair.invertedHighest = std::min(pair.invertedHighest, level[block].invertedHighest);
            }
            above[group] = pair;
        }
        levels.push_back(std::move(level));
        level = std::move(above);
    }
    return levels;
}

template <typename Key>
eKeyRange eSummaryTree::query(const eLevels<Key>& levels, std::size_t from, std::size_t until)
{
    constexpr std::size_t kFanOut = kCacheLine / sizeof(ePair<Key>);
    Key lowest = std::numeric_limits<Key>::max();
    Key invertedHighest = std::numeric_limits<Key>::max();
    const auto include = [&](const ePair<Key>& pair) {
        lowest = std::min(lowest, pair.lowest);
        invertedHighest = std::min(invertedHighest, pair.invertedHighest);
    };
    const auto result = [&] { return eKeyRange{lowest, static_cast<Key>(~invertedHighest)}; };
    if (from >= until || levels.empty())
        return {};
    // A short stretch is quicker read in order, in a loop without branches, than level by level.
    if (until - from <= kScannedBlocks * kFanOut) {
        const ePair<Key>* pairs = levels.front().data() + from;
        const std::size_t count = until - from;
        if (count < kFanOut) {
            for (std::size_t pair = 0; pair < count; ++pair)
                include(pairs[pair]);
            return result();
        }
        // The plain vector steps compare signed 16-bit keys as quickly, without a call.
        const auto* const keys = reinterpret_cast<const std::byte*>(pairs);
        const auto [least, invertedMost] =
            std::is_same_v<Key, std::int16_t> ? leastOfLines<Key>(keys, 2 * count) : scanOf<Key>()(keys, 2 * count);
        include({least, invertedMost});
        return result();
    }
    bool found = false;
    // Each level gives the blocks at either end that fill no group of the next.
    for (auto level = levels.begin(); from < until && level != levels.end();
         ++level, from /= kFanOut, until /= kFanOut) {
        found = true;
        while (from < until && from % kFanOut != 0)
            include((*level)[from++]);
        while (from < until && until % kFanOut != 0)
            include((*level)[--until]);
    }
    if (!found)
        return {};
    return result();
}

eSummaryTree::eSummaryTree(std::span<const eKeyRange> blocks, std::int64_t lowest, std::int64_t highest)
{
    if (blocks.empty())
        return;
    if (holds<std::int16_t>(lowest, highest))
        m_levels = build<std::int16_t>(blocks);
    else if (holds<std::uint16_t>(lowest, highest))
        m_levels = build<std::uint16_t>(blocks);
    else if (holds<std::int32_t>(lowest, highest))
        m_levels = build<std::int32_t>(blocks);
    else
        m_levels = build<std::int64_t>(blocks);
    std::visit(
        [this]<typename Levels>(const Levels& levels) {
            if constexpr (!std::is_same_v<Levels, std::monostate>) {
                m_firstLevel = reinterpret_cast<const std::uint8_t*>(levels.front().data());
                m_pairBytes = sizeof(levels.front().front());
            }
        },
        m_levels);
}

void eSummaryTree::ranges(std::span<const eStretch> stretches, std::span<eKeyRange> ranges) const
{
    // How many stretches ahead the first level is fetched.
    constexpr std::size_t kAhead = 8;
    std::visit(
        [&]<typename Levels>(const Levels& levels) {
            for (std::size_t i = 0; i < stretches.size(); ++i) {
                if constexpr (std::is_same_v<Levels, std::monostate>) {
                    ranges[i] = {};
                } else {
                    if (i + kAhead < stretches.size())
                        prefetch(stretches[i + kAhead].from, stretches[i + kAhead].until);
                    ranges[i] = query(levels, stretches[i].from, stretches[i].until);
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
