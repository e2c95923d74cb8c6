// The lowest and the highest key of every whole block of a series, and of every group of those, level over level. The
// keys are kept from the lowest of them on, in the narrowest unsigned type that holds all of them, and a group fills
// one line of the processor's cache, so that a stretch reads few lines of memory. A stretch of up to two groups is
// joined where its pairs lie, in two or three lines. Beside each level lie its windows: the keys of a group's worth of
// neighbours from each entry on, so that a longer stretch is two reads on each level that it spans. A tree may round
// its keys down to a multiple of a power of two, its quantum, to keep a wide range in a narrow type: it then answers
// with a range that holds the exact one and lies less than a quantum beyond it on either side.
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

    /// `blocks` holds the keys of each whole block; all of them lie from `lowest` to `highest`. The keys are rounded
    /// down to multiples of 2 to the power of `shift`.
    eSummaryTree(std::span<const eKeyRange> blocks, std::int64_t lowest, std::int64_t highest, int shift = 0);

    /// The shift that keeps keys from `lowest` to `highest` in 16 bits.
    [[nodiscard]] static int narrowShift(std::int64_t lowest, std::int64_t highest);

    [[nodiscard]] bool isEmpty() const { return m_levels.index() == 0; }

    /// The multiple that the keys are rounded down to; 1 where they are exact.
    [[nodiscard]] std::int64_t quantum() const { return std::int64_t{1} << m_shift; }

    /// Over the whole blocks from `from` up to `until`.
    [[nodiscard]] eKeyRange range(std::size_t from, std::size_t until) const;

    /// Of one whole block: a single read, without the walk of `range`.
    [[nodiscard]] eKeyRange blockRange(std::size_t block) const
    {
        // By the width of a pair, which is the same for every block: the branch is foreseen, where a visit of the
        // levels would be a call.
        switch (m_pairBytes) {
        case sizeof(ePair<std::uint16_t>): return pairAt<std::uint16_t>(block);
        case sizeof(ePair<std::uint32_t>): return pairAt<std::uint32_t>(block);
        case sizeof(ePair<std::uint64_t>): return pairAt<std::uint64_t>(block);
        default: return {};
        }
    }

    /// Whole blocks from `from` up to `until`; an empty stretch has `until` at or before `from`.
    struct eStretch {
        std::size_t from = 0;
        std::size_t until = 0;
    };

    /// `range` of each stretch, into `ranges`, which is as long. Stretches that follow one another through the
    /// blocks are read as one walk, each fetched from memory some stretches ahead of its turn. Given room for two
    /// for each stretch, `beside` takes the ranges of the blocks just before and just after a stretch that is not
    /// empty, or empty ones beyond the blocks: they lie beside what is read already.
    void ranges(std::span<const eStretch> stretches, std::span<eKeyRange> ranges,
                std::span<eKeyRange> beside = {}) const;

    /// Has the processor fetch what `range` will read of the first level, without waiting for it: the lines of a
    /// stretch of up to two groups, or the windows at either end of a longer one.
    void prefetch(std::size_t from, std::size_t until) const
    {
        if (until <= from || !m_firstLevel)
            return;
        if (until - from <= 2 * m_fanOut) {
            // The pairs of a short stretch, and those beside it, lie in the lines of its ends and mostly no other.
            __builtin_prefetch(m_firstLevel + from * m_pairBytes);
            __builtin_prefetch(m_firstLevel + (from + until) / 2 * m_pairBytes);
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
    /// The keys that two kept ones stand for: from the first that rounds to the lowest up to the last that rounds to
    /// the highest.
    [[nodiscard]] eKeyRange keysOf(std::uint64_t lowest, std::uint64_t highest) const
    {
        return {(static_cast<std::int64_t>(lowest) + m_base) << m_shift,
                ((static_cast<std::int64_t>(highest) + m_base) << m_shift) + (quantum() - 1)};
    }

    template <typename Key>
    [[nodiscard]] eKeyRange pairAt(std::size_t block) const
    {
        const auto* const pair = reinterpret_cast<const ePair<Key>*>(m_firstLevel) + block;
        return keysOf(pair->lowest, static_cast<Key>(~pair->invertedHighest));
    }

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

    /// The bytes that the processor joins in one step.
    static constexpr std::size_t kChunkBytes = 16;
    template <typename Key>
    static constexpr std::size_t kChunkPairs = kChunkBytes / sizeof(ePair<Key>);

    /// The join of `count` pairs in a row, at least a chunk's worth.
    template <typename Key>
    [[nodiscard]] static ePair<Key> joinRun(const ePair<Key>* pairs, std::size_t count);

    template <typename Key>
    [[nodiscard]] eLevels<Key> build(std::span<const eKeyRange> blocks) const;

    template <typename Key>
    [[nodiscard]] eKeyRange query(const eLevels<Key>& levels, std::size_t from, std::size_t until) const;

    std::variant<std::monostate, eLevels<std::uint16_t>, eLevels<std::uint32_t>, eLevels<std::uint64_t>> m_levels;
    std::int64_t m_base = 0;  ///< the lowest key, shifted, which is kept as 0
    int m_shift = 0;
    const std::uint8_t* m_firstLevel = nullptr;    ///< the pairs of the first level, for `blockRange` and `prefetch`
    const std::uint8_t* m_firstWindows = nullptr;  ///< and its windows
    std::size_t m_pairBytes = 0;
    std::size_t m_fanOut = 1;
    std::size_t m_blockCount = 0;
};
