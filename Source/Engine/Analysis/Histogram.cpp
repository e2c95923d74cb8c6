#include "Engine/Analysis/Histogram.h"

#include "Engine/Analysis/KeptSamples.h"
#include "Engine/Store/LogStore.h"

#include <numeric>

namespace {

constexpr double kOutlierDeviations = 3;

/// The samples of the data channel that one series is made of.
class eSeriesSamples {
public:
    eSeriesSamples(const eChannelReader& reader, int startTick, int endTick) : m_reader(reader)
    {
        const eLogChannelData& data = reader.data();
        for (int index = 0; index < data.bufferCount(); ++index) {
            // Where two buffers overlap, the later one holds.
            const eLogBuffer& buffer = data.buffer(index);
            const int from = std::max(buffer.startTick(), startTick);
            const int until = std::min({buffer.endTick(), data.firstSampleTick(index + 1), endTick});
            if (from < until) {
                m_windows.emplace_back(from, until);
                m_step = std::lcm(m_step, buffer.interval());
            }
        }
    }

    /// It follows the slowest rate, so that no sample is read twice and all weigh the same.
    [[nodiscard]] int step() const { return m_step; }

    [[nodiscard]] eSampleBlocks blocks(int spacing) const
    {
        eSampleBlocks result;
        for (const auto& [from, until] : m_windows)
            appendKeptBlocks(result, from, until, spacing);
        return result;
    }

    template <typename Visit>
    void forEachValue(int spacing, Visit visit) const
    {
        eBlockReader reader(m_reader);
        for (const eSampleBlock& block : blocks(spacing)) {
            for (const int raw : reader.read(block))
                visit(raw);
        }
    }

    /// Those at which the filter channel has begun, and lies within its limits.
    template <typename Visit>
    void forEachFilteredValue(const eHistogramSettings& settings, Visit visit) const
    {
        if (!settings.enableZMin && !settings.enableZMax)
            return forEachValue(m_step, visit);

        using Limits = std::numeric_limits<std::int64_t>;
        const eChannelReader filterReader(settings.channelZ.id);
        const eRisingScale scale(filterReader.channel().scaling());
        const std::int64_t low = settings.enableZMin ? scale.fromPhysical(settings.valueZMin) : Limits::min();
        const std::int64_t high = settings.enableZMax ? scale.fromPhysical(settings.valueZMax) : Limits::max();

        eBlockReader data(m_reader);
        eBlockReader filter(filterReader);
        for (const eSampleBlock& block : blocks(m_step)) {
            const std::span<const int> values = data.read(block);
            const std::span<const int> conditions = filter.read(block);
            const int firstTick = filterReader.hasData() ? firstOwnTick(filterReader, block.firstTick) : 0;
            for (int i = 0; i < block.count; ++i) {
                const std::int64_t z = scale.fromSample(conditions[i]);
                if (z >= low && z < high && block.tickOf(i) >= firstTick)
                    visit(values[i]);
            }
        }
    }

private:
    eChannelReader m_reader;
    std::vector<std::pair<int, int>> m_windows;
    int m_step = 1;
};

struct eSpread {
    double mean = 0;
    double deviation = std::numeric_limits<double>::infinity();
};

/// One value a frame is enough of the fastest channels.
eSpread computeMeanAndDeviation(const eSeriesSamples& samples)
{
    double mean = 0;
    double squares = 0;
    int count = 0;
    samples.forEachValue(samples.step() > 1 ? samples.step() : kTicksPerFrame, [&](int raw) {
        const double delta = raw - mean;
        mean += delta / ++count;
        squares += (raw - mean) * delta;
    });
    return count > 0 ? eSpread{mean, std::sqrt(squares / count)} : eSpread{};
}

/// Outliers do not widen the range, unless leaving them out would leave a single value: a flag that is seldom set lies
/// beyond three deviations of its mean, and a histogram of the other value alone would hide that it ever was.
eRisingRange computeRange(const eSeriesSamples& samples, const eRisingScale& scale, bool excludeOutliers)
{
    const eSpread spread = excludeOutliers ? computeMeanAndDeviation(samples) : eSpread{};
    eRisingRange all;
    eRisingRange kept;
    samples.forEachValue(samples.step(), [&](int raw) {
        const eRisingRange value{scale.fromSample(raw), scale.fromSample(raw)};
        all.include(value);
        if (std::abs(raw - spread.mean) <= kOutlierDeviations * spread.deviation)
            kept.include(value);
    });
    const bool keepsSeveralValues = !kept.isEmpty() && kept.minimum < kept.maximum;
    return keepsSeveralValues ? kept : all;
}

eHistogramSeries countValues(const eSeriesSamples& samples, const eHistogramSettings& settings,
                             const eHistogramBins& bins)
{
    eHistogramSeries series{samples.step(), std::vector<int>(bins.count)};
    if (bins.count == 0)
        return series;
    samples.forEachFilteredValue(settings, [&](int raw) {
        const std::int64_t value = bins.scale.fromSample(raw);
        if (value >= bins.range.minimum && value <= bins.range.maximum)
            ++series.counts[bins.indexOf(value)];
    });
    series.totalCount = std::accumulate(series.counts.begin(), series.counts.end(), 0);
    return series;
}

eHistogramSeries countBits(const eSeriesSamples& samples, const eHistogramSettings& settings,
                           const std::vector<eHistogramBit>& bits)
{
    constexpr int kBitMask = 31;
    eHistogramSeries series{samples.step(), std::vector<int>(bits.size())};
    samples.forEachFilteredValue(settings, [&](int raw) {
        ++series.totalCount;
        for (std::size_t bin = 0; bin < bits.size(); ++bin)
            series.counts[bin] += raw >> (bits[bin].bit & kBitMask) & 1;
    });
    return series;
}

std::vector<eHistogramBit> bitsOf(const eChannelReader& reader)
{
    const eParamList* list = reader.channel().bitfieldList();
    if (!list)
        return {};
    if (isBitId(reader.channelId()))
        return {{list->valueName(channelBit(reader.channelId()), {}), 0}};  // the reader gives just that bit

    std::vector<eHistogramBit> bits;
    bits.reserve(list->items.size());
    for (const eParamItem& item : list->items)
        bits.push_back({item.name, item.value});
    return bits;
}

std::vector<eSeriesSamples> samplesOfSeries(const eChannelReader& reader, bool joinLogs)
{
    if (joinLogs)
        return {eSeriesSamples(reader, 0, theLogStore.tickCount)};
    std::vector<eSeriesSamples> samples;
    samples.reserve(theLogStore.loadedFiles.size());
    for (const eLoadedLogFile& file : theLogStore.loadedFiles)
        samples.emplace_back(reader, file.span.startTick, file.span.endStep() * kTicksPerFrame);
    return samples;
}

}  // namespace

double eHistogramSeries::barHeight(int bin, bool normalize) const
{
    if (totalCount == 0)
        return 0;
    return normalize ? counts[bin] * 100.0 / totalCount : ticksToSeconds(static_cast<double>(counts[bin]) * step);
}

bool channelHasData(const eChannelRef& channel)
{
    return eChannelReader(channel.id).hasData();
}

eHistogram computeHistogram(const eHistogramSettings& settings, bool joinLogs)
{
    const eChannelReader reader(settings.channelX.id);
    const std::vector<eSeriesSamples> allSamples = samplesOfSeries(reader, joinLogs);
    eHistogram histogram{.bits = bitsOf(reader)};

    if (const int bitCount = static_cast<int>(histogram.bits.size()); bitCount > 0) {
        histogram.bins = {.range = {0, bitCount}, .count = bitCount};
        for (const eSeriesSamples& samples : allSamples)
            histogram.series.push_back(countBits(samples, settings, histogram.bits));
        return histogram;
    }

    // Each log has its own outliers.
    const eRisingScale scale(reader.channel().scaling());
    eRisingRange data;
    for (const eSeriesSamples& samples : allSamples)
        data.include(computeRange(samples, scale, settings.excludeOutliers));
    histogram.bins = buildBins(settings, scale, data);
    for (const eSeriesSamples& samples : allSamples)
        histogram.series.push_back(countValues(samples, settings, histogram.bins));
    return histogram;
}
