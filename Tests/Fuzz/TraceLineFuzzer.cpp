// The input makes a buffer of samples of any width, a bit or a moving average of any length, an axis and columns of
// any width. The reductions that the graph log draws from must agree with reading every sample: the rows of each
// column's extremes, the pixels of the line through them, and the extremes that markers are drawn from.

#include "Engine/Graph/SampleSeries.h"
#include "Support/Engine/LinePixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

/// Takes the input's bytes in turn, and zeros once they are spent.
class eBytes {
public:
    eBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint32_t next(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint32_t{m_at < m_size ? m_data[m_at++] : std::uint8_t{0}} << (8 * i);
        return value;
    }

    [[nodiscard]] std::size_t left() const { return m_size - std::min(m_at, m_size); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

/// A small generator for what the input leaves open.
std::uint32_t mix(std::uint32_t& state)
{
    state = state * 1664525 + 1013904223;
    return state >> 8;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    eBytes bytes(data, size);
    const std::uint32_t kind = bytes.next(1);
    constexpr eSampleWidth kWidths[] = {eSampleWidth::Bits8, eSampleWidth::Bits16, eSampleWidth::Bits32};
    const eSampleWidth width = kWidths[kind % 3];
    const bool isSigned = (kind & 4) != 0;
    const int bits = width == eSampleWidth::Bits8 ? 8 : width == eSampleWidth::Bits16 ? 16 : 32;
    const int bit = (kind & 8) != 0 ? static_cast<int>(bytes.next(1) % bits) : kWholeSample;
    const int filter = static_cast<int>(bytes.next(2) % 400);
    const int plotHeight = 2 + static_cast<int>(bytes.next(2) % 1000);
    const std::uint32_t axis = bytes.next(4);
    std::uint32_t state = bytes.next(4);
    const int count = 1 + static_cast<int>(bytes.next(3) % 200000);
    const int step = static_cast<int>(bytes.next(2)) - 32768;

    // The samples the input holds, repeated with a drift of `step` a repetition until there are `count`.
    std::vector<int> given;
    for (int stored = bits / 8; bytes.left() > 0 && given.size() < 4096;) {
        const std::uint32_t raw = bytes.next(stored);
        given.push_back(bits == 32 ? static_cast<int>(raw) : static_cast<int>(raw << (32 - bits)) >> (32 - bits));
    }
    if (given.empty())
        given.push_back(0);
    std::vector<int> samples(count);
    for (int i = 0; i < count; ++i) {
        const auto repetition = static_cast<std::int64_t>(i / std::ssize(given));
        samples[i] = static_cast<int>(given[i % given.size()] + repetition * step);
    }
    eLogBuffer buffer(0, 0, width, isSigned);
    buffer.appendValues(samples);

    // What the series should give: each value as a key, the sum of the filter's samples, the first standing in for
    // those before it.
    const int length = std::max(filter >= 2 ? filter : 1, 1);
    std::vector<std::int64_t> prefix(count + 1);
    for (int i = 0; i < count; ++i) {
        const int sample = buffer.sample(i);
        prefix[i + 1] = prefix[i] + (bit == kWholeSample ? sample : sample >> bit & 1);
    }
    const std::int64_t first = prefix[1];
    std::vector<std::int64_t> keys(count);
    for (int i = 0; i < count; ++i)
        keys[i] = i + 1 >= length ? prefix[i + 1] - prefix[i + 1 - length] : prefix[i + 1] + (length - 1 - i) * first;
    const auto [lowestKey, highestKey] = std::ranges::minmax(keys);
    const auto valueOf = [&](int index) { return static_cast<double>(keys[index]) / length; };

    // An axis over part of the values, all of them or more, upright or inverted; rows from a fraction of a key to
    // many thousands.
    const double lowestValue = static_cast<double>(lowestKey) / length;
    const double range = std::max(static_cast<double>(highestKey - lowestKey) / length, 1.0);
    const double from = lowestValue + range * ((axis & 0xFF) / 128.0 - 0.5);
    const double span = range * std::max(((axis >> 8) & 0xFFFF) / 16384.0, 1e-4);
    const eValueMapping mapping{{.multiplier = (axis >> 24 & 1) != 0 ? -1.0 : 1.0}, from, from + span, plotHeight};

    // Columns of one sample to several thousand, now and then skipping samples or pixels.
    std::vector<eColumn> columns;
    const int widest = 1 + static_cast<int>(mix(state) % 5000);
    for (int at = static_cast<int>(mix(state) % 64), x = 0; at < count && x < 4000; ++x) {
        const std::uint32_t shape = mix(state);
        const int width = std::min(shape % 8 == 0 ? 1 : 1 + static_cast<int>(shape / 8 % widest), count - at);
        columns.push_back({x, at, at + width});
        at += width + (shape % 31 == 0 ? 1 + static_cast<int>(shape % 40) : 0);
        x += shape % 37 == 0 ? 1 : 0;
    }
    if (columns.empty())
        return 0;

    eSeriesCache cache;
    const eSampleSeries& series = cache.series(buffer, bit, filter);
    std::vector<eColumnRows> rows;
    series.lineRows(columns, mapping, rows);
    std::vector<eMarkerExtremes> markers;
    series.columnExtremes(columns, mapping, markers);
    std::vector<eExtremes> extremes;
    series.columnExtremes(columns, extremes);
    require(rows.size() == columns.size() && markers.size() == columns.size() && extremes.size() == columns.size());

    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto [x, firstIndex, end] = columns[i];
        const auto [lowest, highest] = std::minmax_element(keys.begin() + firstIndex, keys.begin() + end);
        const int lowRow = mapping.rowOf(static_cast<double>(*lowest) / length);
        const int highRow = mapping.rowOf(static_cast<double>(*highest) / length);
        require(std::minmax(rows[i].lowest, rows[i].highest) == std::minmax(lowRow, highRow));
        require(extremes[i].lowest == static_cast<double>(*lowest) / length &&
                extremes[i].highest == static_cast<double>(*highest) / length);
        require(markers[i].rowOfLowest == lowRow && markers[i].rowOfHighest == highRow);
        // A marker's extreme may be another value of the column in the same row.
        for (const auto& [value, row] :
             {std::pair(markers[i].values.lowest, lowRow), std::pair(markers[i].values.highest, highRow)}) {
            bool isValue = false;
            for (int index = firstIndex; index < end && !isValue; ++index)
                isValue = valueOf(index) == value;
            require(isValue && mapping.rowOf(value) == row);
        }
    }

    const auto [traced, expected] = linePixels(columns, rows, mapping, valueOf, 1, columns.back().x + 1);
    require(traced == expected);
    return 0;
}
