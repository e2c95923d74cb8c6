// A buffer's samples as a trace shows them, with summaries that answer for a long stretch without reading it.
#pragma once

#include "Engine/Store/LogBuffer.h"

#include <map>
#include <tuple>

/// What a pixel column needs to know of the values that fall into it.
struct eStretch {
    double first = 0;
    double lowest = 0;
    double highest = 0;
    double last = 0;

    bool operator==(const eStretch&) const = default;
};

inline constexpr int kWholeSample = -1;

/// One raw value for each sample of a buffer, which must not be empty and must outlive the series.
class eSampleSeries {
public:
    /// The value is one `bit` or `kWholeSample`; with `filterSamples` from 2, the mean of that many which end with
    /// it. The first sample stands in for those before it.
    eSampleSeries(const eLogBuffer& buffer, int bit, int filterSamples);

    [[nodiscard]] const eLogBuffer& buffer() const { return m_buffer; }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] bool isFiltered() const { return m_filterSamples > 1; }

    void read(int first, std::span<double> values) const;

    /// Over the indexes from `first` up to `end`, at least one. The cost hardly depends on their number.
    [[nodiscard]] eStretch reduce(int first, int end) const;

    /// Values to a block, and blocks to a block of the next level.
    static constexpr int kBlockSize = 16;

private:
    struct eExtremes {
        double lowest = std::numeric_limits<double>::max();
        double highest = std::numeric_limits<double>::lowest();

        void include(eExtremes other)
        {
            lowest = std::min(lowest, other.lowest);
            highest = std::max(highest, other.highest);
        }
    };

    [[nodiscard]] int select(int sample) const { return m_bit == kWholeSample ? sample : sample >> m_bit & 1; }
    [[nodiscard]] std::int64_t sumBefore(int index) const;
    void readShort(int first, std::span<double> values) const;
    [[nodiscard]] eStretch reduceShort(int first, int end) const;
    void summarise() const;

    const eLogBuffer& m_buffer;
    int m_count;
    int m_bit;
    int m_filterSamples;
    std::vector<std::int64_t> m_sums;                      ///< of all samples before each block; only when filtered
    mutable std::vector<std::vector<eExtremes>> m_levels;  ///< of whole blocks; made when first needed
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
};

/// Keeps the series that have been asked for. Its owner clears it when buffers are freed.
class eSeriesCache {
public:
    [[nodiscard]] const eSampleSeries& series(const eLogBuffer& buffer, int bit, int filterSamples);
    [[nodiscard]] const eArraySeries& arraySeries(const eLogBuffer& buffer);

    void clear();

private:
    std::map<std::tuple<const eLogBuffer*, int, int>, eSampleSeries> m_series;
    std::map<const eLogBuffer*, eArraySeries> m_arraySeries;
};
