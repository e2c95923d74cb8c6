// The lowest and the highest key of every whole block of a series, and of every group of those, level over level. The
// keys are kept in the narrowest integer type that holds all of them, and a group fills one line of the processor's
// cache, so that a stretch reads few lines of memory. Beside each level lie its windows: the keys of a group's worth of
// neighbours from each entry on, so that a stretch of one to two groups is two reads, and a longer one two reads on
// each level that it spans.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

/// It starts empty.
struct eKeyRange {
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();

    [[nodiscard]] bool isEmpty() const { return highest < lowest; }

    void include(eKeyRange other)
    {
        lowest = std::min(lowest, other.lowest);
        highest = std::max(highest, other.highest);
    }

    bool operator==(const eKeyRange&) const = default;
};

class eSummaryTree {
public:
    eSummaryTree() = default;
    eSummaryTree(const eSummaryTree&) = delete;  // `m_firstLevel` would point into the other's summaries
    eSummaryTree& operator=(const eSummaryTree&) = delete;
    eSummaryTree(eSummaryTree&&) = default;
    eSummaryTree& operator=(eSummaryTree&&) = default;

    /// `blocks` holds the keys of each whole block; all of them lie from `lowest` to `highest`.
    eSummaryTree(std::span<const eKeyRange> blocks, std::int64_t lowest, std::int64_t highest);

    [[nodiscard]] bool isEmpty() const { return m_levels.index() == 0; }

    /// Over the whole blocks from `from` up to `until`.
    [[nodiscard]] eKeyRange range(std::size_t from, std::size_t until) const;

    /// Of one whole block: a single read, without the walk of `range`.
    [[nodiscard]] eKeyRange blockRange(std::size_t block) const
    {
        return std::visit(
            [block]<typename Levels>(const Levels& levels) -> eKeyRange {
                if constexpr (std::is_same_v<Levels, std::monostate>) {
                    return {};
                } else {
                    const auto [lowest, invertedHighest] = levels.front().pairs[block];
                    return {lowest, static_cast<decltype(lowest)>(~invertedHighest)};
                }
            },
            m_levels);
    }

    /// Whole blocks from `from` up to `until`; an empty stretch has `until` at or before `from`.
    struct eStretch {
        std::size_t from = 0;
        std::size_t until = 0;
    };

    /// `range` of each stretch, into `ranges`, which is as long. Stretches that follow one another through the
    /// blocks are read as one walk, each fetched from memory some stretches ahead of its turn.
    void ranges(std::span<const eStretch> stretches, std::span<eKeyRange> ranges) const;

    /// Has the processor fetch what `range` will read of the first level, without waiting for it: the line of a short
    /// stretch, or the windows at either end of a longer one.
    void prefetch(std::size_t from, std::size_t until) const
    {
        if (until <= from || !m_firstLevel)
            return;
        if (until - from < m_fanOut) {
            __builtin_prefetch(m_firstLevel + from * m_pairBytes);
            __builtin_prefetch(m_firstLevel + (until - 1) * m_pairBytes);
        } else {
            __builtin_prefetch(m_firstWindows + from * m_pairBytes);
            __builtin_prefetch(m_firstWindows + (until - m_fanOut) * m_pairBytes);
        }
        // The blocks on either side, which a column's ends are mostly weighed against.
        if (from > 0)
            __builtin_prefetch(m_firstLevel + (from - 1) * m_pairBytes);
        if (until < m_blockCount)
            __builtin_prefetch(m_firstLevel + until * m_pairBytes);
    }

private:
    /// The highest key is kept with its bits inverted, which reverses its order: both halves of a pair then join by
    /// their minimum, so that a stretch reduces as one row of keys.
    template <typename Key>
    struct ePair {
        Key lowest;
        Key invertedHighest;
    };

    template <typename Key>
    struct eLevel {
        std::vector<ePair<Key>> pairs;
        /// Of the group's worth of pairs from each one on, as far as there are that many.
        std::vector<ePair<Key>> windows;
    };

    template <typename Key>
    using eLevels = std::vector<eLevel<Key>>;

    template <typename Key>
    static eLevels<Key> build(std::span<const eKeyRange> blocks);

    template <typename Key>
    static eKeyRange query(const eLevels<Key>& levels, std::size_t from, std::size_t until);

    std::variant<std::monostate, eLevels<std::int16_t>, eLevels<std::uint16_t>, eLevels<std::int32_t>,
                 eLevels<std::int64_t>>
        m_levels;
    const std::uint8_t* m_firstLevel = nullptr;    ///< the pairs of the first level, for `prefetch`
    const std::uint8_t* m_firstWindows = nullptr;  ///< and its windows
    std::size_t m_pairBytes = 0;
    std::size_t m_fanOut = 1;
    std::size_t m_blockCount = 0;
};
