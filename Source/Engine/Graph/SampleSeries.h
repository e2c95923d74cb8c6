// A buffer's samples as a trace shows them, with summaries that answer for a long stretch without reading it.
#pragma once

#include "Engine/Graph/SummaryTree.h"
#include "Engine/Graph/TraceColumns.h"
#include "Engine/Graph/ValueMapping.h"
#include "Engine/Store/LogBuffer.h"

#include <map>
#include <optional>
#include <tuple>

/// It starts empty.
struct eExtremes {
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();

    void include(eExtremes other)
    {
        lowest = std::min(lowest, other.lowest);
        highest = std::max(highest, other.highest);
    }

    bool operator==(const eExtremes&) const = default;
};

inline constexpr int kWholeSample = -1;

/// A column's extremes as its markers need them: values in the rows of its own extremes, and those rows.
struct eMarkerExtremes {
    eExtremes values;
    int rowOfLowest = 0;
    int rowOfHighest = 0;
};

/// The rows of a column of a line: those of its first value, of its two extremes and of its last value.
struct eColumnRows {
    int first = 0;
    int lowest = 0;  ///< the row of the lowest value, which lies above that of the highest where the axis is upright
    int highest = 0;
    int last = 0;

    bool operator==(const eColumnRows&) const = default;
};

/// Which of a number of equal parts of a series' range hold a value of a stretch.
struct eOccupancy {
    static constexpr int kParts = 256;
    using Parts = std::array<std::uint64_t, kParts / 64>;  ///< a bit for each, from the lowest bit of the first word

    double lowest = 0;        ///< where the first part begins
    double width = 0;         ///< of each part; 0 when the series holds one value only
    double partsPerUnit = 0;  ///< one over `width`, since a multiplication is far quicker than a division
    Parts parts{};

    /// The first value of a part.
    [[nodiscard]] double edge(int part) const { return lowest + part * width; }

    /// The part that a value of the series lies in; `width` must be above 0.
    [[nodiscard]] int partOf(double value) const
    {
        // Truncating is rounding down here, and far quicker.
        return static_cast<int>(std::clamp((value - lowest) * partsPerUnit, 0.0, kParts - 1.0));
    }

    /// Counts the part of a value of the series as held.
    void include(double value)
    {
        const int part = partOf(value);
        parts[part / 64] |= std::uint64_t{1} << part % 64;
    }

    /// The lowest and the highest part that hold values; -1 for both when none does.
    [[nodiscard]] std::pair<int, int> heldParts() const;

    /// Whether so many parts in a row hold no value between the lowest part that holds one and the highest.
    [[nodiscard]] bool hasGap(int length) const;

    /// The same where these two parts are known to be the lowest and the highest that hold values.
    [[nodiscard]] bool hasGapBetween(int lowest, int highest, int length) const;

    /// The bits of the parts from `first` up to `end`; those beyond the range are left out.
    [[nodiscard]] static Parts partsFrom(int first, int end);
};

/// One raw value for each sample of a buffer, which must not be empty and must outlive the series. Neighbouring
/// values are cheapest.
class eSampleSeries {
public:
    /// Values to a block.
    static constexpr int kBlockSize = 16;

    /// The value is one `bit` or `kWholeSample`; with `filterSamples` from 2, the mean of that many which end with
    /// it. The first sample stands in for those before it.
    eSampleSeries(const eLogBuffer& buffer, int bit, int filterSamples);

    [[nodiscard]] int count() const { return m_count; }

    /// Whether values are means of several samples.
    [[nodiscard]] bool isFiltered() const { return m_filterSamples >= 2; }

    [[nodiscard]] double value(int index) const
    {
        if (isFiltered())
            return valueOf(keysOf(index / kBlockSize)[index % kBlockSize]);
        const int sample = m_buffer.sample(index);
        return m_bit == kWholeSample ? sample : sample >> m_bit & 1;
    }

    /// Over the indexes from `first` up to `end`. The cost hardly depends on their number.
    [[nodiscard]] eExtremes extremes(int first, int end) const;

    /// `extremes` of each column, into `extremes`, in one walk over the columns in their order. The samples of a
    /// column's part of a block at either end are read only where that whole block reaches beyond the column's
    /// whole blocks: elsewhere they cannot change its extremes.
    void columnExtremes(std::span<const eColumn> columns, std::vector<eExtremes>& extremes) const;

    /// The same for markers, whose pixels depend only on the rows of the extremes under `mapping`: an end is read only
    /// where its block reaches into a row beyond those of the column's whole blocks. Each extreme that is given lies
    /// in the row of the column's own, and is the value of one of its samples.
    void columnExtremes(std::span<const eColumn> columns, const eValueMapping& mapping,
                        std::vector<eMarkerExtremes>& extremes) const;

    /// What a line through the columns covers of each: the rows under `mapping` of the first and the last value of
    /// each and of its extremes, but only where the pixels depend on them. Between two neighbouring columns whose whole
    /// blocks reach, in rows, beyond every value of the blocks at their boundary, the samples there are not read: they
    /// add no row to either column, and the line's step from one column to the next stays within both. Then each gives
    /// a row within both as its last and its neighbour's first. The rows of each column's extremes are always those of
    /// its values.
    void lineRows(std::span<const eColumn> columns, const eValueMapping& mapping, std::vector<eColumnRows>& rows) const;

    /// Values to a group of the occupancy.
    static constexpr int kOccupancyGroup = 4 * kBlockSize;

    /// Of the whole groups that lie from `first` up to `end`; the values before and after them are left out. A value
    /// lies in part floor((value - lowest) / width), give or take a rounding error.
    [[nodiscard]] eOccupancy occupancy(int first, int end) const;

    /// The range of the occupancy, whose parts hold nothing.
    [[nodiscard]] const eOccupancy& occupancyRange() const;

    /// `occupancy(first, end).hasGapBetween(lowest, highest, length)`, without the occupancy's copy: this is asked of
    /// every crowded column of markers. Where the answer is yes and the spans of the groups show that their values
    /// leave no such gap between the lowest and the highest part that they hold, these two parts go into `held`.
    [[nodiscard]] bool groupsLeaveGap(int first, int end, int lowest, int highest, int length,
                                      std::optional<std::pair<int, int>>* held = nullptr) const;

    /// Adds the parts of the values from `first` up to `end` to an occupancy of this series.
    void includeValues(int first, int end, eOccupancy& occupancy) const;

private:
    using Samples = std::array<int, kBlockSize>;

    /// A value is a key, or a key over the filter's length: keys are integers, and their order is the values'.
    using Keys = std::array<std::int64_t, kBlockSize>;

    [[nodiscard]] Samples samplesFrom(int first) const;
    /// Consecutive samples; those before the first and after the last are the first and the last.
    void readSamples(int first, std::span<int> samples) const;
    void load(int block) const;
    /// `load` where the filter's window is read beside the block; `before` is the key before it, if it is known.
    void loadFromWindow(int first, std::optional<std::int64_t> before) const;

    [[nodiscard]] const Keys& keysOf(int block) const
    {
        if (block != m_loadedBlock)
            load(block);
        return m_keys;
    }

    [[nodiscard]] double valueOf(std::int64_t key) const
    {
        return isFiltered() ? static_cast<double>(key) / m_filterSamples : static_cast<double>(key);
    }

    [[nodiscard]] eKeyRange readKeys(int first, int end) const;
    /// The exact lowest or highest key of column i's whole blocks, whose range `m_ranges` holds from `summaries`,
    /// which round them.
    [[nodiscard]] std::int64_t exactExtreme(std::size_t i, const eSummaryTree& summaries, bool lowest) const;
    /// The same as `readKeys` without loading the blocks, which pays only where their keys are read again.
    [[nodiscard]] eKeyRange readRange(int first, int end) const;
    /// Each column's keys into `m_ranges`; with a mapping, only those that the rows need.
    void columnKeys(std::span<const eColumn> columns, const eKeyRows* rows) const;
    /// Of a column with whole blocks: the range of those, and of the blocks that its ends lie in before and after
    /// them, or the whole blocks' own where it has no such end or where the end lies in the series' last block,
    /// which is only part of one: then that end must be read.
    struct eEnds {
        eKeyRange whole;
        eKeyRange before;
        eKeyRange after;
        bool endIsPartial = false;
    };
    [[nodiscard]] eEnds endsOf(std::size_t i, const eColumn& column) const;
    /// Into `m_readBoundaries`, the ends of columns that must be read for the rows of their extremes, where some column
    /// has whole blocks; how many.
    [[nodiscard]] std::size_t listEndsByRows(std::span<const eColumn> columns, const eKeyRows& rows) const;
    /// Each column's whole blocks into `m_stretches`, and what their summaries hold into `m_ranges`. Given the rows
    /// that a key spans on a line's axis, the summaries may be rounded ones. Returns those that were read, if any.
    const eSummaryTree* summariseWholeBlocks(std::span<const eColumn> columns,
                                             std::optional<double> rowsPerKey = std::nullopt) const;
    /// Has the processor fetch what reading the block that holds `first` will read.
    void prefetchBoundary(int first) const;
    /// The exact summaries, or where they would need keys wider than 16 bits and `mayRound`, rounded ones in 16 bits.
    [[nodiscard]] const eSummaryTree& summaries(bool mayRound) const;
    void summarise(bool rounded) const;

    /// No key lies further from zero; from the width of the buffer's samples.
    [[nodiscard]] std::int64_t largestKey() const;

    const eLogBuffer& m_buffer;
    int m_count;
    int m_bit;
    int m_filterSamples;
    /// The filter's sum as each block begins, where the filter is too long for its samples to be read beside the
    /// block's: else empty.
    std::vector<std::int64_t> m_windowSums;

    mutable eSummaryTree m_summaries;  ///< of whole blocks; made when first needed
    /// The same in 16 bits, their keys rounded down to a multiple of 2 to the power of `m_roundingShift`; only where
    /// that is above 0. A filter's sums mostly need 32 bits, and rounded keys halve what a line's reduction reads.
    mutable eSummaryTree m_roundedSummaries;
    mutable int m_roundingShift = -1;  ///< not known before the first summaries are made
    /// Where the values of a group lie in the parts: the lowest and the highest part that hold one, and the most
    /// parts in a row between them that hold none (all of them for a group without values).
    struct eGroupSpan {
        std::uint8_t lowest = 0;
        std::uint8_t highest = 0;
        std::uint8_t longestGap = 0;
        std::uint8_t unused = 0;  ///< so that a span is read in one step
    };
    static_assert(eOccupancy::kParts <= 256);

    [[nodiscard]] static eGroupSpan spanOf(const eOccupancy::Parts& parts);

    /// Groups to a window of `m_windowSpans`.
    static constexpr int kSpanWindow = 4;

    mutable std::vector<eOccupancy::Parts> m_groups;  ///< the occupancy of whole groups; the same
    mutable std::vector<eGroupSpan> m_groupSpans;     ///< of each of them
    mutable eOccupancy m_range;                       ///< its parts and without any
    /// Of the values of `kSpanWindow` groups in a row from each one on, as far as there are that many: a stretch of
    /// that many groups or more is a few windows that overlap.
    mutable std::vector<eGroupSpan> m_windowSpans;
    mutable Keys m_keys{};
    mutable int m_loadedBlock = -1;
    mutable std::vector<eSummaryTree::eStretch> m_stretches;  ///< room for `columnExtremes` and `lineRows`, kept
                                                              ///< between paints
    mutable std::vector<eKeyRange> m_ranges;
    mutable std::vector<eKeyRange> m_beside;       ///< of the blocks before and after each column's whole blocks
    mutable std::vector<int> m_readBoundaries;     ///< room for `lineRows`: the boundaries that are read; and for
                                                   ///< `columnExtremes`, the ends of columns that are read
    mutable std::vector<std::int64_t> m_rowKeys;   ///< room for `lineRows`: the keys whose rows settle boundaries;
                                                   ///< and for `columnExtremes`, the columns' extremes
    mutable std::vector<int> m_keyRows;            ///< their rows
    mutable std::vector<std::uint8_t> m_settles;   ///< whether those keys may settle the boundary after each column
    mutable std::vector<std::size_t> m_nearEdges;  ///< room for `lineRows`: the keys whose quantum may span rows
    mutable std::vector<std::uint8_t> m_reaches;   ///< room for `columnExtremes`: where each column's ends reach
};

/// The samples of a buffer as bits, for all the bits of a bit field at once: which are set in any sample of a stretch,
/// which in every one, and which fall, set in one sample and clear in a later one. The buffer must outlive the series.
class eBitSeries {
public:
    struct eBits {
        std::uint32_t any = 0;
        std::uint32_t all = ~std::uint32_t{0};
        std::uint32_t falls = 0;

        /// Of this stretch and the one that follows it.
        void include(eBits next)
        {
            falls |= next.falls | (any & ~next.all);
            any |= next.any;
            all &= next.all;
        }

        /// Of the stretch that comes before this one and this one.
        void includeBefore(eBits before)
        {
            before.include(*this);
            *this = before;
        }
    };

    explicit eBitSeries(const eLogBuffer& buffer);

    [[nodiscard]] int count() const { return m_count; }

    /// Neighbouring samples, and those of a stretch's ends, are cheapest.
    [[nodiscard]] std::uint32_t sample(int index) const { return blockOf(index / kBlock)[index % kBlock]; }

    /// Over the indexes from `first` up to `end`, at least one. The cost hardly depends on their number.
    [[nodiscard]] eBits bits(int first, int end) const;

    /// Has the processor fetch what `bits` and the samples at both ends of the stretch will read, without waiting.
    void prefetch(int first, int end) const;

private:
    static constexpr int kBlock = eSampleSeries::kBlockSize;
    using Block = std::array<std::uint32_t, kBlock>;

    [[nodiscard]] eBits readBits(int first, int end) const;

    /// The samples of a block, read once for the stretches on either side of a boundary that lies in it. Past the
    /// buffer's end they are 0.
    [[nodiscard]] const Block& blockOf(int block) const
    {
        if (block != m_readBlock)
            read(block);
        return m_block;
    }

    void read(int block) const;

    const eLogBuffer& m_buffer;
    int m_count;
    std::vector<std::vector<eBits>> m_levels;  ///< of whole blocks of `eSampleSeries::kBlockSize`, then of four
    mutable Block m_block{};
    mutable int m_readBlock = -1;
};

/// The same for the buffer of an array channel.
class eArraySeries {
public:
    explicit eArraySeries(const eLogBuffer& buffer);

    [[nodiscard]] const eLogBuffer& buffer() const { return m_buffer; }
    [[nodiscard]] int count() const { return m_count; }

    /// Element by element, rounded down, over the indexes from `first` up to `end`, at least one.
    [[nodiscard]] eArraySample mean(int first, int end) const;

private:
    /// They may wrap: only differences are used.
    using Sums = std::array<std::uint32_t, std::tuple_size_v<eArraySample>>;

    void add(Sums& sums, int first, int end) const;
    [[nodiscard]] Sums sumBefore(int index) const;

    const eLogBuffer& m_buffer;
    int m_count;
    std::vector<Sums> m_sums;  ///< of all samples before each block

    // The sums before the end of the last stretch asked for: the next one usually begins there.
    mutable int m_lastEnd = -1;
    mutable Sums m_lastSums{};
};

/// Keeps the series that have been asked for, and the columns of the last few views. Its owner clears it when buffers
/// are freed.
class eSeriesCache {
public:
    /// `visibleColumns`, found once for all the buffers that share their ticks under a view, as the channels of one log
    /// mostly do: columns follow only from a buffer's start, interval and length. The result holds until the next
    /// call. On the distance axis, whose table a load may change, they are found afresh.
    [[nodiscard]] const std::vector<eColumn>& columns(const eLogBuffer& buffer, const eLapPass& pass, int plotWidth,
                                                      int firstIndex = 0);

    [[nodiscard]] const eSampleSeries& series(const eLogBuffer& buffer, int bit, int filterSamples);
    [[nodiscard]] const eArraySeries& arraySeries(const eLogBuffer& buffer);
    [[nodiscard]] const eBitSeries& bitSeries(const eLogBuffer& buffer);

    void clear();

private:
    std::map<std::tuple<const eLogBuffer*, int, int>, eSampleSeries> m_series;
    std::map<const eLogBuffer*, eArraySeries> m_arraySeries;
    std::map<const eLogBuffer*, eBitSeries> m_bitSeries;

    struct eColumnsKey {
        int startTick = 0;
        int interval = 0;
        int count = 0;
        int plotWidth = 0;
        int firstIndex = 0;
        eLapPass pass;

        bool operator==(const eColumnsKey&) const = default;
    };

    std::vector<std::pair<eColumnsKey, std::vector<eColumn>>> m_columns;
    std::vector<eColumn> m_unkept;  ///< the last columns on the distance axis
};
