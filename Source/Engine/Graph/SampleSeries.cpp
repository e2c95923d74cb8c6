#include "Engine/Graph/SampleSeries.h"

namespace {

constexpr int kBlock = eSampleSeries::kBlockSize;

/// Up to this many values are simply read.
constexpr int kShortStretch = 2 * kBlock;

constexpr int kArrayBlock = 32;

/// Finds the entry, and makes it anew when it is missing or its buffer has grown.
template <typename Map, typename... Arguments>
const typename Map::mapped_type& currentEntry(Map& map, const typename Map::key_type& key, const eLogBuffer& buffer,
                                              Arguments... arguments)
{
    if (const auto found = map.find(key); found != map.end() && found->second.count() != buffer.count())
        map.erase(found);
    return map.try_emplace(key, buffer, arguments...).first->second;
}

}  // namespace

eSampleSeries::eSampleSeries(const eLogBuffer& buffer, int bit, int filterSamples)
    : m_buffer(buffer), m_count(buffer.count()), m_bit(bit), m_filterSamples(filterSamples)
{
    if (!isFiltered())
        return;
    m_sums.resize(m_count / kBlock + 1);
    std::array<int, kBlock> samples;
    for (int block = 0; block < m_count / kBlock; ++block) {
        m_buffer.read(block * kBlock, samples);
        std::int64_t sum = m_sums[block];
        for (const int sample : samples)
            sum += select(sample);
        m_sums[block + 1] = sum;
    }
}

std::int64_t eSampleSeries::sumBefore(int index) const
{
    if (index <= 0)
        return std::int64_t{index} * select(m_buffer.sample(0));
    std::int64_t sum = m_sums[index / kBlock];
    for (int earlier = index - index % kBlock; earlier < index; ++earlier)
        sum += select(m_buffer.sample(earlier));
    return sum;
}

void eSampleSeries::readShort(int first, std::span<double> values) const
{
    std::array<int, kShortStretch> samples;
    m_buffer.read(first, std::span(samples).first(values.size()));
    if (!isFiltered()) {
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = select(samples[i]);
        return;
    }

    int oldest = first - m_filterSamples;
    std::int64_t sum = sumBefore(first) - sumBefore(oldest);
    for (std::size_t i = 0; i < values.size(); ++i, ++oldest) {
        sum += std::int64_t{select(samples[i])} - select(m_buffer.sample(std::max(oldest, 0)));
        values[i] = static_cast<double>(sum) / m_filterSamples;
    }
}

void eSampleSeries::read(int first, std::span<double> values) const
{
    for (std::size_t done = 0; done < values.size(); done += kShortStretch) {
        const std::size_t count = std::min<std::size_t>(kShortStretch, values.size() - done);
        readShort(first + static_cast<int>(done), values.subspan(done, count));
    }
}

eStretch eSampleSeries::reduceShort(int first, int end) const
{
    std::array<double, kShortStretch> storage;
    const std::span<double> values = std::span(storage).first(end - first);
    readShort(first, values);
    eExtremes extremes;
    for (const double value : values)
        extremes.include({value, value});
    return {values.front(), extremes.lowest, extremes.highest, values.back()};
}

void eSampleSeries::summarise() const
{
    std::vector<eExtremes> level(m_count / kBlock);
    for (int block = 0; block < std::ssize(level); ++block) {
        const eStretch stretch = reduceShort(block * kBlock, (block + 1) * kBlock);
        level[block] = {stretch.lowest, stretch.highest};
    }
    while (!level.empty()) {
        std::vector<eExtremes> above(level.size() / kBlock);
        for (std::size_t block = 0; block < above.size() * kBlock; ++block)
            above[block / kBlock].include(level[block]);
        m_levels.push_back(std::move(level));
        level = std::move(above);
    }
}

eStretch eSampleSeries::reduce(int first, int end) const
{
    if (end - first <= kShortStretch)
        return reduceShort(first, end);
    if (m_levels.empty())
        summarise();

    // Only the two ends are read. Between them, each level gives the blocks that fill no block of the next.
    int from = first / kBlock + 1;
    int until = (end - 1) / kBlock;
    const eStretch head = reduceShort(first, from * kBlock);
    const eStretch tail = reduceShort(until * kBlock, end);
    eExtremes extremes{head.lowest, head.highest};
    extremes.include({tail.lowest, tail.highest});
    for (auto level = m_levels.begin(); from < until; ++level, from /= kBlock, until /= kBlock) {
        while (from < until && from % kBlock != 0)
            extremes.include((*level)[from++]);
        while (from < until && until % kBlock != 0)
            extremes.include((*level)[--until]);
    }
    return {head.first, extremes.lowest, extremes.highest, tail.last};
}

eArraySeries::eArraySeries(const eLogBuffer& buffer)
    : m_buffer(buffer), m_count(buffer.count()), m_sums(m_count / kArrayBlock + 1)
{
    for (int block = 0; block < m_count / kArrayBlock; ++block) {
        m_sums[block + 1] = m_sums[block];
        add(m_sums[block + 1], block * kArrayBlock, (block + 1) * kArrayBlock);
    }
}

void eArraySeries::add(Sums& sums, int first, int end) const
{
    for (int index = first; index < end; ++index) {
        const eArraySample sample = m_buffer.arraySample(index);
        for (std::size_t element = 0; element < sums.size(); ++element)
            sums[element] += sample[element];
    }
}

eArraySeries::Sums eArraySeries::sumBefore(int index) const
{
    Sums sums = m_sums[index / kArrayBlock];
    add(sums, index - index % kArrayBlock, index);
    return sums;
}

eArraySample eArraySeries::mean(int first, int end) const
{
    const Sums before = sumBefore(first);
    const Sums after = sumBefore(end);
    eArraySample result;
    for (std::size_t element = 0; element < result.size(); ++element)
        result[element] = static_cast<std::uint8_t>((after[element] - before[element]) / (end - first));
    return result;
}

const eSampleSeries& eSeriesCache::series(const eLogBuffer& buffer, int bit, int filterSamples)
{
    return currentEntry(m_series, {&buffer, bit, filterSamples}, buffer, bit, filterSamples);
}

const eArraySeries& eSeriesCache::arraySeries(const eLogBuffer& buffer)
{
    return currentEntry(m_arraySeries, &buffer, buffer);
}

void eSeriesCache::clear()
{
    m_series.clear();
    m_arraySeries.clear();
}
