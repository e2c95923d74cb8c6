#include "Engine/Graph/SampleSeries.h"

namespace {

constexpr int kBlock = eSampleSeries::kBlockSize;

/// So many summaries make one of the next level. They are as large as a line of the processor's cache.
constexpr int kFanOut = 4;

constexpr int kStretchesAhead = 6;

constexpr int kArrayBlock = 32;

/// Has the processor fetch a summary and those that share the one above it.
void prefetchGroup(std::span<const eExtremes> level, std::size_t index)
{
    if (const std::size_t first = index - index % kFanOut; first + kFanOut <= level.size()) {
        __builtin_prefetch(&level[first]);
        __builtin_prefetch(&level[first + kFanOut - 1].highest);
    }
}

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
    if (filterSamples < 2)
        return;
    std::int64_t sum = std::int64_t{filterSamples} * samplesFrom(0).front();
    for (int first = 0; first < m_count; first += kBlock) {
        m_windowSums.push_back(sum);
        const Samples entering = samplesFrom(first);
        const Samples leaving = samplesFrom(first - filterSamples);
        for (int i = 0; i < kBlock; ++i)
            sum += std::int64_t{entering[i]} - leaving[i];
    }
}

eSampleSeries::Samples eSampleSeries::samplesFrom(int first) const
{
    Samples samples;
    if (first >= 0 && first <= m_count - kBlock) {
        m_buffer.read(first, samples);
    } else {
        for (int i = 0; i < kBlock; ++i)
            samples[i] = m_buffer.sample(std::clamp(first + i, 0, m_count - 1));
    }
    if (m_bit != kWholeSample) {
        for (int& sample : samples)
            sample = sample >> m_bit & 1;
    }
    return samples;
}

void eSampleSeries::load(int block) const
{
    m_loadedBlock = block;
    const Samples entering = samplesFrom(block * kBlock);
    if (m_windowSums.empty()) {
        std::copy(entering.begin(), entering.end(), m_values.begin());
        return;
    }

    const Samples leaving = samplesFrom(block * kBlock - m_filterSamples);
    std::int64_t sum = m_windowSums[block];
    for (int i = 0; i < kBlock; ++i) {
        sum += std::int64_t{entering[i]} - leaving[i];
        m_values[i] = static_cast<double>(sum) / m_filterSamples;
    }
}

eExtremes eSampleSeries::readExtremes(int first, int end) const
{
    eExtremes result;
    while (first < end) {
        const int block = first / kBlock;
        const int count = std::min(end, (block + 1) * kBlock) - first;
        for (const double each : std::span(valuesOf(block)).subspan(first % kBlock, count))
            result.include({each, each});
        first += count;
    }
    return result;
}

void eSampleSeries::summarise() const
{
    std::vector<eExtremes> level(m_count / kBlock);
    for (int block = 0; block < std::ssize(level); ++block)
        level[block] = readExtremes(block * kBlock, (block + 1) * kBlock);
    while (!level.empty()) {
        std::vector<eExtremes> above(level.size() / kFanOut);
        for (std::size_t block = 0; block < above.size() * kFanOut; ++block)
            above[block / kFanOut].include(level[block]);
        m_levels.push_back(std::move(level));
        level = std::move(above);
    }
}

eExtremes eSampleSeries::extremes(int first, int end) const
{
    int from = (first + kBlock - 1) / kBlock;
    int until = end / kBlock;
    if (from >= until)
        return readExtremes(first, end);
    if (m_levels.empty())
        summarise();

    // The next stretches are likely to follow this one and to be as long. Waiting for their summaries to come from
    // memory would take longer than all the rest.
    std::size_t ahead = (end + static_cast<std::size_t>(end - first) * kStretchesAhead) / kBlock;

    // Only the two ends are read. Between them, each level gives the blocks that fill no block of the next.
    eExtremes result = readExtremes(first, from * kBlock);
    result.include(readExtremes(until * kBlock, end));
    for (auto level = m_levels.begin(); from < until; ++level, from /= kFanOut, until /= kFanOut, ahead /= kFanOut) {
        prefetchGroup(*level, ahead);
        while (from < until && from % kFanOut != 0)
            result.include((*level)[from++]);
        while (from < until && until % kFanOut != 0)
            result.include((*level)[--until]);
    }
    return result;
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
