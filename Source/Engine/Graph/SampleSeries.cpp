#include "Engine/Graph/SampleSeries.h"

#include <bit>
#include <cstring>
#include <optional>

namespace {

constexpr int kBlock = eSampleSeries::kBlockSize;

/// So many bit summaries make one of the next level.
constexpr int kFanOut = 4;

/// Summaries of bits, in eight lines of the processor's cache.
constexpr int kScannedBits = 8;

constexpr int kArrayBlock = 32;

/// For each number of parts from none to all, the bits of the parts below it.
constexpr auto kPartsBelow = [] {
    std::array<eOccupancy::Parts, eOccupancy::kParts + 1> below{};
    for (int count = 0; count <= eOccupancy::kParts; ++count) {
        for (int word = 0; word < std::ssize(below[count]); ++word) {
            const int bits = std::clamp(count - 64 * word, 0, 64);
            below[count][word] = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        }
    }
    return below;
}();

/// A filter's samples before a block and the block's own are read together where they fill no more lines of the
/// processor's cache than these: nearer together than a sum of them kept apart, whose line would be one more to fetch.
constexpr int kWindowBytes = 256;

/// Of the samples of a buffer.
int bytesOf(eSampleWidth width)
{
    return width == eSampleWidth::Bits8 ? 1 : width == eSampleWidth::Bits16 ? 2 : 4;
}

/// The longest filter whose window is read beside a block.
int longestReadWindow(const eLogBuffer& buffer)
{
    return kWindowBytes / bytesOf(buffer.width()) - eSampleSeries::kBlockSize;
}

/// Four neighbouring values, which the processor adds in one step.
template <typename Value>
using eQuad = Value __attribute__((vector_size(4 * sizeof(Value))));

/// Adds the four samples from `index` on, widened, to `sums`. A quad is not returned: how a wide one is passed
/// depends on the processor's vector extensions.
template <typename Sample, typename Sum>
void addQuad(const std::uint8_t* samples, int index, eQuad<Sum>& sums)
{
    eQuad<Sample> narrow;
    std::memcpy(&narrow, samples + index * sizeof(Sample), sizeof(narrow));
    sums += __builtin_convertvector(narrow, eQuad<Sum>);
}

/// The keys of a block from its samples and the filter's before it, `filter` + `kBlock` of them in a row, where
/// `before` is the key before the block if it is known. Each key of the block, and the sum of the window before it,
/// must fit into `Sum`: there the sums take half the steps of wider ones.
template <typename Sample, typename Sum>
void keysFromWindow(const std::uint8_t* samples, int filter, std::optional<std::int64_t> before,
                    std::span<std::int64_t, kBlock> keys)
{
    Sum sum = 0;
    if (before) {
        sum = static_cast<Sum>(*before);
    } else {
        eQuad<Sum> sums{};
        int index = 0;
        for (; index + 4 <= filter; index += 4)
            addQuad<Sample>(samples, index, sums);
        sum = sums[0] + sums[1] + sums[2] + sums[3];
        for (; index < filter; ++index) {
            Sample sample;
            std::memcpy(&sample, samples + index * sizeof(Sample), sizeof(sample));
            sum += sample;
        }
    }
    // Each key is the one before it, plus the sample that enters the window, less the one that leaves it: the sums of
    // those steps along four keys at once, in two shifts, and then the last of the four carried to the next four.
    const eQuad<Sum> none{};
    for (int quad = 0; quad < kBlock; quad += 4) {
        eQuad<Sum> leaving{};
        addQuad<Sample>(samples, quad, leaving);
        eQuad<Sum> steps = -leaving;
        addQuad<Sample>(samples, filter + quad, steps);
        steps += __builtin_shufflevector(steps, none, 4, 0, 1, 2);
        steps += __builtin_shufflevector(steps, none, 4, 4, 0, 1);
        steps += sum;
        for (int lane = 0; lane < 4; ++lane)
            keys[quad + lane] = steps[lane];
        sum = steps[3];
    }
}

/// The lowest and the highest of `count` samples stored in their own width.
template <typename Sample>
eKeyRange rangeOfStored(const std::uint8_t* bytes, int count)
{
    Sample lowest = std::numeric_limits<Sample>::max();
    Sample highest = std::numeric_limits<Sample>::lowest();
    for (int index = 0; index < count; ++index) {
        Sample sample;
        std::memcpy(&sample, bytes + index * sizeof(Sample), sizeof(sample));
        lowest = std::min(lowest, sample);
        highest = std::max(highest, sample);
    }
    return {lowest, highest};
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
    if (filterSamples < 2 || filterSamples <= longestReadWindow(buffer))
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
    readSamples(first, samples);
    return samples;
}

void eSampleSeries::readSamples(int first, std::span<int> samples) const
{
    const int count = static_cast<int>(samples.size());
    if (first >= 0 && first <= m_count - count) {
        m_buffer.read(first, samples);
    } else {
        for (int i = 0; i < count; ++i)
            samples[i] = m_buffer.sample(std::clamp(first + i, 0, m_count - 1));
    }
    if (m_bit != kWholeSample) {
        for (int& sample : samples)
            sample = sample >> m_bit & 1;
    }
}

void eSampleSeries::load(int block) const
{
    const int first = block * kBlock;
    // The key before a block is the filter's sum as it begins.
    const bool follows = m_loadedBlock >= 0 && block == m_loadedBlock + 1;
    m_loadedBlock = block;
    if (!isFiltered()) {
        const Samples entering = samplesFrom(first);
        std::copy(entering.begin(), entering.end(), m_keys.begin());
        return;
    }
    if (m_windowSums.empty()) {
        loadFromWindow(first, follows ? std::optional(m_keys.back()) : std::nullopt);
        return;
    }

    const Samples entering = samplesFrom(first);
    const Samples leaving = samplesFrom(first - m_filterSamples);
    std::int64_t sum = follows ? m_keys.back() : m_windowSums[block];
    for (int i = 0; i < kBlock; ++i) {
        sum += std::int64_t{entering[i]} - leaving[i];
        m_keys[i] = sum;
    }
}

void eSampleSeries::loadFromWindow(int first, std::optional<std::int64_t> before) const
{
    // Where the window and the block lie in one page of whole samples, as they mostly do, they are summed where they
    // lie, in their own width.
    const int windowFirst = first - m_filterSamples;
    const int end = first + kBlock;
    const std::span<std::int64_t, kBlock> keys(m_keys);
    if (m_bit == kWholeSample && windowFirst >= 0 && end <= m_count) {
        if (const std::uint8_t* samples = m_buffer.bytesInPage(windowFirst, end)) {
            switch (m_buffer.width()) {
            case eSampleWidth::Bits8:
                return m_buffer.isSigned()
                           ? keysFromWindow<std::int8_t, std::int32_t>(samples, m_filterSamples, before, keys)
                           : keysFromWindow<std::uint8_t, std::int32_t>(samples, m_filterSamples, before, keys);
            case eSampleWidth::Bits16:
                return m_buffer.isSigned()
                           ? keysFromWindow<std::int16_t, std::int32_t>(samples, m_filterSamples, before, keys)
                           : keysFromWindow<std::uint16_t, std::int32_t>(samples, m_filterSamples, before, keys);
            case eSampleWidth::Bits32:
            case eSampleWidth::Array: break;
            }
        }
    }
    std::array<int, kWindowBytes> storage;
    const std::span<int> samples = std::span(storage).first(m_filterSamples + kBlock);
    readSamples(windowFirst, samples);
    keysFromWindow<int, std::int64_t>(reinterpret_cast<const std::uint8_t*>(samples.data()), m_filterSamples, before,
                                      keys);
}

eKeyRange eSampleSeries::readKeys(int first, int end) const
{
    eKeyRange result;
    while (first < end) {
        const int block = first / kBlock;
        const int count = std::min(end, (block + 1) * kBlock) - first;
        for (const std::int64_t key : std::span(keysOf(block)).subspan(first % kBlock, count))
            result.include({key, key});
        first += count;
    }
    return result;
}

eKeyRange eSampleSeries::readRange(int first, int end) const
{
    // Plain samples are their keys: where they lie in one page, they are compared where they lie, in their own width,
    // without the walk through a block's keys.
    if (isFiltered() || m_bit != kWholeSample || first >= end)
        return readKeys(first, end);
    const std::uint8_t* const bytes = m_buffer.bytesInPage(first, end);
    if (!bytes)
        return readKeys(first, end);
    const int count = end - first;
    switch (m_buffer.width()) {
    case eSampleWidth::Bits8:
        return m_buffer.isSigned() ? rangeOfStored<std::int8_t>(bytes, count)
                                   : rangeOfStored<std::uint8_t>(bytes, count);
    case eSampleWidth::Bits16:
        return m_buffer.isSigned() ? rangeOfStored<std::int16_t>(bytes, count)
                                   : rangeOfStored<std::uint16_t>(bytes, count);
    case eSampleWidth::Bits32: return rangeOfStored<std::int32_t>(bytes, count);
    case eSampleWidth::Array: break;
    }
    return readKeys(first, end);
}

void eSampleSeries::summarise(bool rounded) const
{
    std::vector<eKeyRange> blocks(m_count / kBlock);
    for (int block = 0; block < std::ssize(blocks); ++block)
        blocks[block] = readKeys(block * kBlock, (block + 1) * kBlock);

    // The summaries take the narrowest type that holds the keys of these blocks: a series is made anew when its
    // buffer grows, so no other key comes to them. A filter's sums mostly fit a far narrower type than sums of
    // any samples of their width could need, which halves the memory that the summaries take and a stretch reads.
    eKeyRange keys;
    for (const eKeyRange& block : blocks)
        keys.include(block);
    m_roundingShift = keys.isEmpty() ? 0 : eSummaryTree::narrowShift(keys.lowest, keys.highest);
    if (rounded && m_roundingShift > 0)
        m_roundedSummaries = eSummaryTree(blocks, keys.lowest, keys.highest, m_roundingShift);
    else
        m_summaries = eSummaryTree(blocks, keys.lowest, keys.highest);
}

const eSummaryTree& eSampleSeries::summaries(bool mayRound) const
{
    if (mayRound && m_roundingShift != 0) {
        if (m_roundedSummaries.isEmpty())
            summarise(true);
        if (m_roundingShift > 0)
            return m_roundedSummaries;
    }
    if (m_summaries.isEmpty())
        summarise(false);
    return m_summaries;
}

eExtremes eSampleSeries::extremes(int first, int end) const
{
    const int from = (first + kBlock - 1) / kBlock;
    const int until = end / kBlock;
    eKeyRange keys;
    if (from >= until) {
        keys = readKeys(first, end);
    } else {
        // Only the two ends are read; the summaries answer for the blocks between them.
        keys = summaries(false).range(from, until);
        keys.include(readKeys(first, from * kBlock));
        keys.include(readKeys(until * kBlock, end));
    }
    if (keys.isEmpty())
        return {};
    return {valueOf(keys.lowest), valueOf(keys.highest)};
}

void eSampleSeries::columnExtremes(std::span<const eColumn> columns, std::vector<eExtremes>& extremes) const
{
    columnKeys(columns, nullptr);
    extremes.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        extremes[i] = {valueOf(m_ranges[i].lowest), valueOf(m_ranges[i].highest)};
}

void eSampleSeries::columnExtremes(std::span<const eColumn> columns, const eValueMapping& mapping,
                                   std::vector<eMarkerExtremes>& extremes) const
{
    // A local object, which the stores below cannot change: its numbers stay at hand from one column to the next.
    const eKeyRows keyRows(mapping, isFiltered() ? m_filterSamples : 1, largestKey());
    columnKeys(columns, &keyRows);
    // The rows of all the extremes at once, four to a vector step where the processor has them.
    const std::size_t count = columns.size();
    m_rowKeys.resize(2 * count);
    m_keyRows.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        m_rowKeys[2 * i] = m_ranges[i].lowest;
        m_rowKeys[2 * i + 1] = m_ranges[i].highest;
    }
    keyRows.rowsOf(m_rowKeys, m_keyRows);
    extremes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const eKeyRange keys = m_ranges[i];
        extremes[i] = {{valueOf(keys.lowest), valueOf(keys.highest)}, m_keyRows[2 * i], m_keyRows[2 * i + 1]};
    }
}

void eSampleSeries::columnKeys(std::span<const eColumn> columns, const eKeyRows* rows) const
{
    // How many reads ahead the samples of one are fetched from memory.
    constexpr std::size_t kAhead = 12;
    const std::size_t count = columns.size();
    const bool anyWholeBlocks = summariseWholeBlocks(columns) != nullptr;

    // The ends to read, listed first so that the reading follows the list: 2i for the start of column i, 2i + 1 for
    // its end. A column without whole blocks is read whole, as its start; where none has any, as at a sample a pixel
    // or more, that is each of them.
    m_readBoundaries.resize(2 * count);
    std::size_t reads = 0;
    if (!anyWholeBlocks) {
        for (; reads < count; ++reads)
            m_readBoundaries[reads] = static_cast<int>(2 * reads);
    } else if (rows) {
        reads = listEndsByRows(columns, *rows);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const auto [from, until] = m_stretches[i];
            if (from >= until) {
                m_readBoundaries[reads++] = static_cast<int>(2 * i);
                continue;
            }
            // An end is read where its block reaches beyond the column's whole blocks.
            const auto [whole, before, after, endIsPartial] = endsOf(i, columns[i]);
            // The ends of wide columns lie far apart in memory: each is fetched as soon as it is known to be read,
            // which leaves the rest of this walk for the wait.
            if (before.lowest < whole.lowest || before.highest > whole.highest) {
                m_readBoundaries[reads++] = static_cast<int>(2 * i);
                prefetchBoundary(columns[i].first);
            }
            if (endIsPartial || after.lowest < whole.lowest || after.highest > whole.highest) {
                m_readBoundaries[reads++] = static_cast<int>(2 * i + 1);
                prefetchBoundary(static_cast<int>(until) * kBlock);
            }
        }
    }
    const auto partOf = [&](int read) {
        const auto i = static_cast<std::size_t>(read / 2);
        const auto [from, until] = m_stretches[i];
        if (from >= until)
            return std::pair(columns[i].first, columns[i].end);
        return read % 2 == 0 ? std::pair(columns[i].first, static_cast<int>(from) * kBlock)
                             : std::pair(static_cast<int>(until) * kBlock, columns[i].end);
    };
    for (std::size_t read = 0; read < reads; ++read) {
        if (read + kAhead < reads)
            prefetchBoundary(partOf(m_readBoundaries[read + kAhead]).first);
        const auto [first, end] = partOf(m_readBoundaries[read]);
        // A column read whole is a few samples, mostly in the block of its neighbour's; an end is the only part of its
        // block that is read.
        const auto i = static_cast<std::size_t>(m_readBoundaries[read] / 2);
        const bool isEnd = m_stretches[i].from < m_stretches[i].until;
        m_ranges[i].include(isEnd ? readRange(first, end) : readKeys(first, end));
    }
}

eSampleSeries::eEnds eSampleSeries::endsOf(std::size_t i, const eColumn& column) const
{
    const auto [from, until] = m_stretches[i];
    const eKeyRange whole = m_ranges[i];
    const bool hasStart = column.first < static_cast<int>(from) * kBlock;
    const bool hasEnd = column.end > static_cast<int>(until) * kBlock;
    const bool endIsPartial = hasEnd && static_cast<int>(until) >= m_count / kBlock;
    return {whole, hasStart ? m_beside[2 * i] : whole, hasEnd && !endIsPartial ? m_beside[2 * i + 1] : whole,
            endIsPartial};
}

std::size_t eSampleSeries::listEndsByRows(std::span<const eColumn> columns, const eKeyRows& rows) const
{
    // Where an end's block reaches beyond the whole blocks on one side, it may still stay within the row of their
    // extreme on that side. Four keys for each column, whose rows are found together: the lowest and the highest of
    // its whole blocks, then the key of each end's block beyond them, or the lowest again where there is none. An end
    // whose block reaches beyond on both sides is read. The same steps for every column: which ends reach beyond
    // differs from one to the next.
    constexpr std::size_t kKeys = 4;
    enum eReach : std::uint8_t {
        kStartBeyond = 1,
        kStartAbove = 2,
        kEndBeyond = 4,
        kEndAbove = 8,
        kReadStart = 16,
        kReadEnd = 32
    };
    const std::size_t count = columns.size();
    m_rowKeys.resize(kKeys * count);
    m_keyRows.resize(kKeys * count);
    m_reaches.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [from, until] = m_stretches[i];
        std::int64_t* const keys = &m_rowKeys[kKeys * i];
        if (from >= until) {
            std::fill_n(keys, kKeys, 0);
            m_reaches[i] = kReadStart;
            continue;
        }
        const auto [whole, before, after, endIsPartial] = endsOf(i, columns[i]);
        const bool startBelow = before.lowest < whole.lowest;
        const bool startAbove = before.highest > whole.highest;
        const bool endBelow = after.lowest < whole.lowest;
        const bool endAbove = after.highest > whole.highest;
        keys[0] = whole.lowest;
        keys[1] = whole.highest;
        keys[2] = startBelow ? before.lowest : startAbove ? before.highest : whole.lowest;
        keys[3] = endBelow ? after.lowest : endAbove ? after.highest : whole.lowest;
        const auto flag = [](bool set, eReach reach) { return set ? reach : 0; };
        m_reaches[i] = static_cast<std::uint8_t>(
            flag(startBelow || startAbove, kStartBeyond) | flag(!startBelow && startAbove, kStartAbove) |
            flag(endBelow || endAbove, kEndBeyond) | flag(!endBelow && endAbove, kEndAbove) |
            flag(startBelow && startAbove, kReadStart) | flag(endIsPartial || (endBelow && endAbove), kReadEnd));
    }
    rows.rowsOf(m_rowKeys, m_keyRows);

    std::size_t reads = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int* const found = &m_keyRows[kKeys * i];
        const unsigned reach = m_reaches[i];
        const int startRow = found[(reach & kStartAbove) != 0 ? 1 : 0];
        const int endRow = found[(reach & kEndAbove) != 0 ? 1 : 0];
        const bool readStart = (reach & kReadStart) != 0 || ((reach & kStartBeyond) != 0 && found[2] != startRow);
        const bool readEnd = (reach & kReadEnd) != 0 || ((reach & kEndBeyond) != 0 && found[3] != endRow);
        m_readBoundaries[reads] = static_cast<int>(2 * i);
        reads += readStart ? 1 : 0;
        m_readBoundaries[reads] = static_cast<int>(2 * i + 1);
        reads += readEnd ? 1 : 0;
    }
    return reads;
}

const eSummaryTree* eSampleSeries::summariseWholeBlocks(std::span<const eColumn> columns,
                                                        std::optional<double> rowsPerKey) const
{
    const std::size_t count = columns.size();
    m_stretches.resize(count);
    m_ranges.resize(count);
    bool summarised = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = (columns[i].first + kBlock - 1) / kBlock;
        const std::size_t until = columns[i].end / kBlock;
        m_stretches[i] = from < until ? eSummaryTree::eStretch{from, until} : eSummaryTree::eStretch{};
        summarised = summarised || from < until;
    }
    if (!summarised) {
        std::fill(m_ranges.begin(), m_ranges.end(), eKeyRange{});
        return nullptr;
    }
    // Rounded keys serve where a quantum spans a small part of a row, so that few columns' extremes round to a row
    // other than their own and have their blocks read.
    constexpr double kMostRowsOfAQuantum = 1.0 / 16;
    const eSummaryTree* read = &summaries(rowsPerKey.has_value());
    if (read->quantum() > 1 && static_cast<double>(read->quantum()) * rowsPerKey.value_or(1) > kMostRowsOfAQuantum)
        read = &summaries(false);
    m_beside.resize(2 * count);
    read->ranges(m_stretches, m_ranges, m_beside);
    return read;
}

std::int64_t eSampleSeries::exactExtreme(std::size_t i, const eSummaryTree& summaries, bool lowest) const
{
    // A block whose rounded extreme is not the column's holds keys beyond the column's exact one.
    const eKeyRange rounded = m_ranges[i];
    eKeyRange exact;
    for (std::size_t block = m_stretches[i].from; block < m_stretches[i].until; ++block) {
        const eKeyRange keys = summaries.blockRange(block);
        if (lowest ? keys.lowest == rounded.lowest : keys.highest == rounded.highest)
            exact.include(readKeys(static_cast<int>(block) * kBlock, static_cast<int>(block + 1) * kBlock));
    }
    return lowest ? exact.lowest : exact.highest;
}

std::int64_t eSampleSeries::largestKey() const
{
    std::int64_t largestSample = 1;
    if (m_bit == kWholeSample) {
        switch (m_buffer.width()) {
        case eSampleWidth::Bits8: largestSample = std::numeric_limits<std::uint8_t>::max(); break;
        case eSampleWidth::Bits16: largestSample = std::numeric_limits<std::uint16_t>::max(); break;
        case eSampleWidth::Bits32:
        case eSampleWidth::Array: largestSample = std::int64_t{1} << 31; break;
        }
    }
    return largestSample * std::max(m_filterSamples, 1);
}

void eSampleSeries::prefetchBoundary(int first) const
{
    const int blockStart = first / kBlock * kBlock;
    const int leaving = blockStart - m_filterSamples;
    if (isFiltered() && m_windowSums.empty()) {
        // Every line from the window's first sample to the block's last.
        m_buffer.prefetchLines(std::max(leaving, 0), std::min(blockStart + kBlock, m_count));
        return;
    }
    m_buffer.prefetch(first);
    if (!isFiltered())
        return;
    m_buffer.prefetch(std::max(leaving, 0));
    m_buffer.prefetch(std::clamp(leaving + kBlock - 1, 0, m_count - 1));
    __builtin_prefetch(&m_windowSums[first / kBlock]);
}

void eSampleSeries::lineRows(std::span<const eColumn> columns, const eValueMapping& mapping,
                             std::vector<eColumnRows>& rows) const
{
    // How many boundaries ahead the samples of one that is read are fetched from memory.
    constexpr std::size_t kAhead = 12;
    const std::size_t count = columns.size();
    rows.resize(count);
    if (count == 0)
        return;
    const eSummaryTree* const summaries = summariseWholeBlocks(
        columns, isFiltered() ? std::optional(mapping.rowsPerRawUnit() / m_filterSamples) : std::nullopt);
    const auto hasWholeBlocks = [&](std::size_t i) { return m_stretches[i].from < m_stretches[i].until; };

    // A local object, which the stores into the rows cannot change: its numbers stay at hand from one row to the next.
    const eKeyRows keyRows(mapping, isFiltered() ? m_filterSamples : 1, largestKey());
    const auto rowOfKey = [&](std::int64_t key) { return keyRows.rowOf(key); };

    // Four keys for each column, whose rows are found together: the lowest and the highest of its whole blocks, then
    // those of the blocks that hold its last sample and the first of the next column, where these may settle that
    // boundary. They may where both columns have whole blocks and lie side by side with no sample between them: both
    // blocks are then whole blocks of the series. Elsewhere the keys are 0, whose rows are not looked at.
    constexpr std::size_t kKeys = 4;
    m_rowKeys.resize(kKeys * count);
    m_keyRows.resize(kKeys * count);
    m_settles.resize(count);
    bool anyWholeBlocks = false;
    for (std::size_t i = 0; i < count; ++i) {
        const bool whole = hasWholeBlocks(i);
        const bool settles = whole && i + 1 < count && hasWholeBlocks(i + 1) && columns[i + 1].x == columns[i].x + 1 &&
                             columns[i + 1].first == columns[i].end;
        const eKeyRange own = whole ? m_ranges[i] : eKeyRange{0, 0};
        eKeyRange boundary{0, 0};
        if (settles) {
            // The blocks that hold the column's last sample and the next one's first: the one after the column's
            // whole blocks and the one before the next one's, the same block unless the boundary is a block's edge.
            boundary = m_beside[2 * i + 1];
            boundary.include(m_beside[2 * (i + 1)]);
        }
        std::int64_t* const keys = &m_rowKeys[kKeys * i];
        keys[0] = own.lowest;
        keys[1] = own.highest;
        keys[2] = boundary.lowest;
        keys[3] = boundary.highest;
        m_settles[i] = settles;
        anyWholeBlocks = anyWholeBlocks || whole;
    }

    // Boundary i lies before column i; the first and the one after the last are always read. Those that are read are
    // listed, so that the reading follows the list without a guess at each column.
    m_readBoundaries.resize(count + 1);
    std::size_t reads = 0;
    m_readBoundaries[reads++] = 0;
    // Rounded summaries give a range that holds each column's extremes and lies less than a quantum beyond them.
    // Where the quantum at an end spans rows, the blocks that may hold that extreme are read. Elsewhere the key given
    // stands in for the exact one: any key between the two lies in the row of both. The rows of the keys that lie
    // near a row's edge are listed as they are found.
    const bool rounded = anyWholeBlocks && summaries->quantum() > 1;
    const std::int64_t slack = rounded ? summaries->quantum() - 1 : 0;
    if (rounded)
        keyRows.rowsOf(m_rowKeys, m_keyRows, slack, m_nearEdges);
    else if (anyWholeBlocks)
        keyRows.rowsOf(m_rowKeys, m_keyRows);
    for (const std::size_t index : rounded ? std::span(m_nearEdges) : std::span<std::size_t>()) {
        const std::size_t i = index / kKeys;
        const bool lowest = index % kKeys == 0;
        if (index % kKeys >= 2 || !hasWholeBlocks(i))
            continue;
        std::int64_t& extreme = lowest ? m_ranges[i].lowest : m_ranges[i].highest;
        if (rowOfKey(lowest ? extreme + slack : extreme - slack) != m_keyRows[index]) {
            extreme = exactExtreme(i, *summaries, lowest);
            m_keyRows[index] = rowOfKey(extreme);
        }
    }
    for (std::size_t i = 0; i < count && anyWholeBlocks; ++i) {
        // The rows of a column without whole blocks are found where it is read.
        const int* const found = &m_keyRows[kKeys * i];
        rows[i].lowest = found[0];
        rows[i].highest = found[1];
        if (i + 1 == count)
            break;
        // Rows follow values in order, so the rows of a block's keys lie between those of its two extremes. Where they
        // lie within the rows of both columns' whole blocks, so does the line's step from one column to the next. The
        // same steps for every boundary: a branch on it would be guessed wrong often.
        const auto [leftTop, leftBottom] = std::minmax(found[0], found[1]);
        const auto [rightTop, rightBottom] = std::minmax(found[kKeys], found[kKeys + 1]);
        const auto [boundaryTop, boundaryBottom] = std::minmax(found[2], found[3]);
        const int top = std::max(leftTop, rightTop);
        const int bottom = std::min(leftBottom, rightBottom);
        const bool settled = m_settles[i] & (boundaryTop >= top) & (boundaryBottom <= bottom);
        rows[i].last = rows[i + 1].first = top;
        m_readBoundaries[reads] = static_cast<int>(i + 1);
        reads += settled ? 0 : 1;
    }
    for (std::size_t i = 1; i < count && !anyWholeBlocks; ++i)
        m_readBoundaries[reads++] = static_cast<int>(i);
    m_readBoundaries[reads++] = static_cast<int>(count);

    // Includes keys of a column that has whole blocks, and the rows of its extremes where they change.
    const auto include = [&](std::size_t i, eKeyRange keys) {
        eKeyRange& range = m_ranges[i];
        if (keys.lowest < range.lowest) {
            range.lowest = keys.lowest;
            rows[i].lowest = rowOfKey(keys.lowest);
        }
        if (keys.highest > range.highest) {
            range.highest = keys.highest;
            rows[i].highest = rowOfKey(keys.highest);
        }
    };
    // The first few are fetched before any is read, and each later one as many reads ahead of its turn.
    for (std::size_t read = 0; read < std::min(kAhead, reads - 1); ++read)
        prefetchBoundary(columns[m_readBoundaries[read]].first);
    for (std::size_t read = 0; read < reads; ++read) {
        if (read + kAhead < reads && static_cast<std::size_t>(m_readBoundaries[read + kAhead]) < count)
            prefetchBoundary(columns[m_readBoundaries[read + kAhead]].first);
        const auto boundary = static_cast<std::size_t>(m_readBoundaries[read]);
        // The end of the column before it, whose other samples are read where it begins when it has no whole block.
        if (boundary > 0 && hasWholeBlocks(boundary - 1)) {
            const std::size_t i = boundary - 1;
            const int end = columns[i].end;
            include(i, readKeys(static_cast<int>(m_stretches[i].until) * kBlock, end));
            // Where the column ends with a whole block, its last sample lies in a block that was not read.
            const std::int64_t lastKey = (end - 1) / kBlock == m_loadedBlock || isFiltered()
                                             ? keysOf((end - 1) / kBlock)[(end - 1) % kBlock]
                                             : static_cast<std::int64_t>(value(end - 1));
            rows[i].last = rowOfKey(lastKey);
        }
        if (boundary == count)
            continue;
        const std::size_t i = boundary;
        const auto [x, first, end] = columns[i];
        const std::int64_t firstKey = keysOf(first / kBlock)[first % kBlock];
        if (end - first == 1) {
            const int row = rowOfKey(firstKey);
            rows[i] = {row, row, row, row};
        } else if (hasWholeBlocks(i)) {
            rows[i].first = rowOfKey(firstKey);
            include(i, readKeys(first, static_cast<int>(m_stretches[i].from) * kBlock));
        } else {
            const eKeyRange keys = readKeys(first, end);
            rows[i] = {rowOfKey(firstKey), rowOfKey(keys.lowest), rowOfKey(keys.highest),
                       rowOfKey(keysOf((end - 1) / kBlock)[(end - 1) % kBlock])};
        }
    }
}

std::pair<int, int> eOccupancy::heldParts() const
{
    int lowest = -1;
    int highest = -1;
    for (int word = 0; word < std::ssize(parts); ++word) {
        if (parts[word] != 0) {
            lowest = lowest < 0 ? 64 * word + std::countr_zero(parts[word]) : lowest;
            highest = 64 * word + 63 - std::countl_zero(parts[word]);
        }
    }
    return {lowest, highest};
}

bool eOccupancy::hasGap(int length) const
{
    const auto [lowest, highest] = heldParts();
    return lowest >= 0 && hasGapBetween(lowest, highest, length);
}

eOccupancy::Parts eOccupancy::partsFrom(int first, int end)
{
    const Parts& untilEnd = kPartsBelow[std::clamp(end, 0, kParts)];
    const Parts& beforeFirst = kPartsBelow[std::clamp(first, 0, kParts)];
    Parts result;
    for (std::size_t word = 0; word < result.size(); ++word)
        result[word] = untilEnd[word] & ~beforeFirst[word];
    return result;
}

bool eOccupancy::hasGapBetween(int lowest, int highest, int length) const
{
    if (length > highest - lowest - 1)
        return false;
    if (length <= 0)
        return true;

    // The empty parts between the two; then a bit stays set where `length` of them begin. Without a branch for each
    // word: where the two lie changes from one column to the next.
    Parts empty = partsFrom(lowest + 1, highest);
    std::uint64_t anyEmpty = 0;
    for (int word = 0; word < std::ssize(parts); ++word) {
        empty[word] &= ~parts[word];
        anyEmpty |= empty[word];
    }
    // A bit that is set where `done` empty parts begin stays set where as many again follow them, so each step
    // lengthens the runs that are looked for by up to what they were. The values of a crowded column leave few empty
    // parts, and these mostly alone: the bits are soon all clear.
    for (int done = 1; done < length && anyEmpty != 0;) {
        const int shift = std::min(done, length - done);
        const int words = shift / 64;
        const int bits = shift % 64;
        anyEmpty = 0;
        for (int word = 0; word < std::ssize(empty); ++word) {
            const auto at = [&](int index) { return index < std::ssize(empty) ? empty[index] : 0; };
            const std::uint64_t low = at(word + words);
            const std::uint64_t high = at(word + words + 1);
            empty[word] &= bits == 0 ? low : low >> bits | high << (64 - bits);
            anyEmpty |= empty[word];
        }
        done += shift;
    }
    return anyEmpty != 0;
}

const eOccupancy& eSampleSeries::occupancyRange() const
{
    if (m_groups.empty() && m_count >= kOccupancyGroup) {
        const eExtremes range = extremes(0, m_count);
        m_range.lowest = range.lowest;
        m_range.width = (range.highest - range.lowest) / eOccupancy::kParts;
        m_range.partsPerUnit = m_range.width > 0 ? 1 / m_range.width : 0;
        m_groups.resize(m_count / kOccupancyGroup);
        for (int group = 0; group < std::ssize(m_groups) && m_range.width > 0; ++group) {
            for (int block = group * kOccupancyGroup / kBlock; block < (group + 1) * kOccupancyGroup / kBlock;
                 ++block) {
                for (const std::int64_t key : keysOf(block)) {
                    const int part = m_range.partOf(valueOf(key));
                    m_groups[group][part / 64] |= std::uint64_t{1} << part % 64;
                }
            }
        }
        m_groupSpans.resize(m_groups.size());
        for (std::size_t group = 0; group < m_groups.size(); ++group)
            m_groupSpans[group] = spanOf(m_groups[group]);
        m_windowSpans.resize(m_groups.size() >= kSpanWindow ? m_groups.size() - kSpanWindow + 1 : 0);
        for (std::size_t group = 0; group < m_windowSpans.size(); ++group) {
            eOccupancy::Parts parts{};
            for (std::size_t member = group; member < group + kSpanWindow; ++member) {
                for (std::size_t word = 0; word < parts.size(); ++word)
                    parts[word] |= m_groups[member][word];
            }
            m_windowSpans[group] = spanOf(parts);
        }
    }
    return m_range;
}

eSampleSeries::eGroupSpan eSampleSeries::spanOf(const eOccupancy::Parts& parts)
{
    int lowest = -1;
    int last = -1;
    int longestGap = 0;
    for (int word = 0; word < std::ssize(parts); ++word) {
        for (std::uint64_t bits = parts[word]; bits != 0; bits &= bits - 1) {
            const int part = 64 * word + std::countr_zero(bits);
            lowest = lowest < 0 ? part : lowest;
            longestGap = last < 0 ? 0 : std::max(longestGap, part - last - 1);
            last = part;
        }
    }
    if (lowest < 0)
        return {0, 0, std::numeric_limits<std::uint8_t>::max()};
    return {static_cast<std::uint8_t>(lowest), static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(longestGap)};
}

eOccupancy eSampleSeries::occupancy(int first, int end) const
{
    eOccupancy result = occupancyRange();
    for (int group = (first + kOccupancyGroup - 1) / kOccupancyGroup; group < end / kOccupancyGroup; ++group) {
        for (std::size_t word = 0; word < result.parts.size(); ++word)
            result.parts[word] |= m_groups[group][word];
    }
    return result;
}

bool eSampleSeries::groupsLeaveGap(int first, int end, int lowest, int highest, int length,
                                   std::optional<std::pair<int, int>>* held) const
{
    if (length >= 64)
        return occupancy(first, end).hasGapBetween(lowest, highest, length);
    if (length > highest - lowest - 1)
        return false;
    if (length <= 0)
        return true;

    // Stretches of groups whose own values leave no gap within their span of parts, and whose spans all overlap or
    // lie less than a gap apart, cover their joint span without a gap: each part of it lies within one of theirs, or
    // between the highest of their lowest parts and the lowest of their highest, which they hold. That span reaching
    // to within a gap of the extremes proves the column. Mostly so: a span takes four bytes, its parts a half line.
    // The stretches may overlap: a column of many groups is the windows that begin at every `kSpanWindow`-th of them
    // and the one that ends with the last, whose values leave fewer gaps than any one group's.
    const int groupsFrom = (first + kOccupancyGroup - 1) / kOccupancyGroup;
    const int groupsUntil = end / kOccupancyGroup;
    constexpr int kNoPart = eOccupancy::kParts;
    int lowestOfLowest = kNoPart;
    int highestOfLowest = 0;
    int lowestOfHighest = kNoPart;
    int highestOfHighest = 0;
    bool allTaken = true;
    // Without a branch: which stretches are taken differs from column to column.
    const auto take = [&](eGroupSpan span) {
        const bool taken = span.longestGap < length;
        lowestOfLowest = std::min<int>(lowestOfLowest, taken ? span.lowest : kNoPart);
        highestOfLowest = std::max<int>(highestOfLowest, taken ? span.lowest : 0);
        lowestOfHighest = std::min<int>(lowestOfHighest, taken ? span.highest : kNoPart);
        highestOfHighest = std::max<int>(highestOfHighest, taken ? span.highest : 0);
        allTaken = allTaken && taken;
    };
    if (groupsUntil - groupsFrom >= kSpanWindow) {
        for (int group = groupsFrom; group < groupsUntil - kSpanWindow; group += kSpanWindow)
            take(m_windowSpans[group]);
        take(m_windowSpans[groupsUntil - kSpanWindow]);
    } else {
        for (int group = groupsFrom; group < groupsUntil; ++group)
            take(m_groupSpans[group]);
    }
    const bool chain = lowestOfLowest <= highestOfHighest && highestOfLowest <= lowestOfHighest + length;
    if (chain && lowestOfLowest <= lowest + length && highestOfHighest + length >= highest)
        return false;
    // Where every stretch is taken, no value lies beyond their joint span, whose ends they hold: only the parts
    // between it and the extremes may leave a gap, and the groups' parts need not be read.
    if (chain && allTaken) {
        if (held)
            *held = std::pair(lowestOfLowest, highestOfHighest);
        return std::min(lowestOfLowest, highest) - lowest - 1 >= length ||
               highest - std::max(highestOfHighest, lowest) - 1 >= length;
    }

    // The same steps as `hasGapBetween`, with the four words at hand rather than in memory.
    eOccupancy::Parts inGroups{};
    for (int group = groupsFrom; group < groupsUntil; ++group) {
        const eOccupancy::Parts& parts = m_groups[group];
        for (std::size_t word = 0; word < inGroups.size(); ++word)
            inGroups[word] |= parts[word];
    }
    eOccupancy::Parts empty = eOccupancy::partsFrom(lowest + 1, highest);
    for (std::size_t word = 0; word < inGroups.size(); ++word)
        empty[word] &= ~inGroups[word];
    // As many steps for every column: a step costs less than a branch that the processor guesses wrong. Each shift
    // is below 32, so that a word takes the bits that it needs from the next one without a branch.
    for (int done = 1; done < length;) {
        const int shift = std::min(done, length - done);
        for (std::size_t word = 0; word + 1 < empty.size(); ++word)
            empty[word] &= empty[word] >> shift | empty[word + 1] << (64 - shift);
        empty.back() &= empty.back() >> shift;
        done += shift;
    }
    return (empty[0] | empty[1] | empty[2] | empty[3]) != 0;
}

void eSampleSeries::includeValues(int first, int end, eOccupancy& occupancy) const
{
    while (first < end) {
        const int block = first / kBlock;
        const int count = std::min(end, (block + 1) * kBlock) - first;
        for (const std::int64_t key : std::span(keysOf(block)).subspan(first % kBlock, count))
            occupancy.include(valueOf(key));
        first += count;
    }
}

eBitSeries::eBitSeries(const eLogBuffer& buffer) : m_buffer(buffer), m_count(buffer.count())
{
    std::vector<eBits> level(m_count / kBlock);
    for (int block = 0; block < std::ssize(level); ++block)
        level[block] = readBits(block * kBlock, (block + 1) * kBlock);
    while (!level.empty()) {
        std::vector<eBits> above(level.size() / kFanOut);
        for (std::size_t block = 0; block < above.size() * kFanOut; ++block)
            above[block / kFanOut].include(level[block]);
        m_levels.push_back(std::move(level));
        level = std::move(above);
    }
}

void eBitSeries::read(int block) const
{
    m_readBlock = block;
    std::array<int, kBlock> samples{};
    m_buffer.read(block * kBlock, std::span(samples).first(std::clamp(m_count - block * kBlock, 0, kBlock)));
    std::ranges::transform(samples, m_block.begin(), [](int sample) { return static_cast<std::uint32_t>(sample); });
}

eBitSeries::eBits eBitSeries::readBits(int first, int end) const
{
    eBits result;
    if (first < end && first / kBlock == (end - 1) / kBlock) {
        const Block& block = blockOf(first / kBlock);
        for (int index = first; index < end; ++index)
            result.include({block[index % kBlock], block[index % kBlock], 0});
        return result;
    }
    std::array<int, kBlock> samples{};
    for (; first < end; first += kBlock) {
        const int count = std::min(end - first, kBlock);
        m_buffer.read(first, std::span(samples).first(count));
        for (const int sample : std::span(samples).first(count))
            result.include({static_cast<std::uint32_t>(sample), static_cast<std::uint32_t>(sample), 0});
    }
    return result;
}

eBitSeries::eBits eBitSeries::bits(int first, int end) const
{
    int from = (first + kBlock - 1) / kBlock;
    int until = end / kBlock;
    if (from >= until)
        return readBits(first, end);
    // The stretch is joined in its order: a bit falls from one part to a later one.
    eBits result = readBits(first, from * kBlock);
    eBits after = readBits(until * kBlock, end);
    // A short stretch is quicker read in order, in a loop without branches, than level by level.
    if (until - from <= kScannedBits) {
        for (const eBits& block : std::span(m_levels.front()).subspan(from, until - from))
            result.include(block);
        result.include(after);
        return result;
    }
    for (auto level = m_levels.begin(); from < until; ++level, from /= kFanOut, until /= kFanOut) {
        while (from < until && from % kFanOut != 0)
            result.include((*level)[from++]);
        while (from < until && until % kFanOut != 0)
            after.includeBefore((*level)[--until]);
    }
    result.include(after);
    return result;
}

void eBitSeries::prefetch(int first, int end) const
{
    m_buffer.prefetch(first);
    m_buffer.prefetch(std::min(end, m_count - 1));
    for (std::size_t level = 0, from = (first + kBlock - 1) / kBlock, until = end / kBlock;
         level < std::min<std::size_t>(m_levels.size(), 2) && from < until;
         ++level, from /= kFanOut, until /= kFanOut) {
        __builtin_prefetch(&m_levels[level][from]);
        __builtin_prefetch(&m_levels[level][until - 1]);
    }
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
    const Sums before = first == m_lastEnd ? m_lastSums : sumBefore(first);
    const Sums after = sumBefore(end);
    m_lastEnd = end;
    m_lastSums = after;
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

const eBitSeries& eSeriesCache::bitSeries(const eLogBuffer& buffer)
{
    return currentEntry(m_bitSeries, &buffer, buffer);
}

const std::vector<eColumn>& eSeriesCache::columns(const eLogBuffer& buffer, const eLapPass& pass, int plotWidth,
                                                  int firstIndex)
{
    // More than the passes and the timings of the buffers of one repaint, mostly.
    constexpr std::size_t kKept = 16;
    if (pass.isByDistance()) {
        m_unkept = visibleColumns(buffer, pass, plotWidth, firstIndex);
        return m_unkept;
    }
    const eColumnsKey key{buffer.startTick(), buffer.interval(), buffer.count(), plotWidth, firstIndex, pass};
    if (const auto found = std::ranges::find(m_columns, key, &std::pair<eColumnsKey, std::vector<eColumn>>::first);
        found != m_columns.end())
        return found->second;
    if (m_columns.size() >= kKept)
        m_columns.clear();
    return m_columns.emplace_back(key, visibleColumns(buffer, pass, plotWidth, firstIndex)).second;
}

void eSeriesCache::clear()
{
    m_columns.clear();
    m_series.clear();
    m_arraySeries.clear();
    m_bitSeries.clear();
}
