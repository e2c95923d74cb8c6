#include "Engine/Analysis/TableModel.h"

#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Analysis/KeptSamples.h"
#include "Engine/Base/Numbers.h"

namespace {

constexpr int kLowestRaw = std::numeric_limits<int>::min();
constexpr int kHighestRaw = std::numeric_limits<int>::max();
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

/// In steps: a value exactly between two breakpoints goes up, whatever the rounding of its division.
constexpr double kHalfStep = 0.5 + 1e-9;

/// The raw values whose physical ones lie between two limits, which belong to it.
class eRawWindow {
public:
    eRawWindow() = default;

    eRawWindow(const eLogChannel& channel, double lowest, double highest)
        : m_lowest(channel.physicalToRaw(lowest)), m_highest(channel.physicalToRaw(highest))
    {
        if (rawDeltaToPhysical(channel, 1) < 0)
            std::swap(m_lowest, m_highest);
    }

    [[nodiscard]] bool contains(int raw) const { return raw >= m_lowest && raw <= m_highest; }

private:
    int m_lowest = kLowestRaw;
    int m_highest = kHighestRaw;
};

/// Finds the nearest breakpoint of an axis.
class eAxisBins {
public:
    explicit eAxisBins(const eTableAxis& axis) : reader(axis.channel.id)
    {
        if (!reader.hasData()) {
            labels.resize(1);
            return;
        }
        const eLogChannel& channel = reader.channel();
        for (const double breakpoint : axis.computeBreakpoints())
            labels.push_back(channel.formatValue(breakpoint));
        window = eRawWindow(channel, axis.min, axis.max);
        m_rawOrigin = channel.scaling().toRaw(axis.min);
        m_stepsPerRaw = channel.multiplier() / channel.divider() / axis.step;
    }

    [[nodiscard]] int count() const { return static_cast<int>(labels.size()); }

    [[nodiscard]] int indexOf(int raw) const
    {
        return std::clamp(truncateToInt((raw - m_rawOrigin) * m_stepsPerRaw + kHalfStep), 0, count() - 1);
    }

    eChannelReader reader;
    std::vector<wxString> labels;
    eRawWindow window;

private:
    double m_rawOrigin = 0;
    double m_stepsPerRaw = 0;
};

/// The raw samples of one cell. The sum is exact, so that a whole mean is not truncated to the value below.
struct eTableAccumulator {
    std::int64_t sum = 0;
    double mean = 0;
    double squaredDeviations = 0;
    int count = 0;
    int min = kHighestRaw;
    int max = kLowestRaw;

    void add(int raw)
    {
        const double deviation = raw - mean;
        sum += raw;
        mean = static_cast<double>(sum) / ++count;
        squaredDeviations += deviation * (raw - mean);
        min = std::min(min, raw);
        max = std::max(max, raw);
    }

    [[nodiscard]] double variance() const { return squaredDeviations / count; }
};

using eAccumulators = std::vector<eTableAccumulator>;

eRawWindow keptValues(const eTableChannelSettings& settings, const eChannelReader& reader)
{
    if (!reader.hasData())
        return {};
    return {reader.channel(), settings.discardBelow ? settings.belowValue : -kUnlimited,
            settings.discardAbove ? settings.aboveValue : kUnlimited};
}

eAccumulators binSamples(const eAxisBins& columns, const eAxisBins& rows, const eChannelReader& reader,
                         const eRawWindow& kept)
{
    eAccumulators cells(rows.labels.size() * columns.labels.size());
    if (cells.empty())
        return cells;

    eBlockReader xReader(columns.reader);
    eBlockReader yReader(rows.reader);
    eBlockReader zReader(reader);
    for (const eSampleBlock& block :
         keptFrameBlocks(kAllFrames, {columns.reader.channelId(), rows.reader.channelId(), reader.channelId()})) {
        const auto x = xReader.read(block);
        const auto y = yReader.read(block);
        const auto z = zReader.read(block);
        for (int i = 0; i < block.count; ++i) {
            if (columns.window.contains(x[i]) && rows.window.contains(y[i]) && kept.contains(z[i]))
                cells[rows.indexOf(y[i]) * columns.count() + columns.indexOf(x[i])].add(z[i]);
        }
    }
    return cells;
}

wxString statisticText(const eTableAccumulator& cell, eTableStatistic statistic, const eLogChannel& channel)
{
    const double perRaw = channel.multiplier() / channel.divider();
    const double atMin = channel.rawToPhysical(cell.min);
    const double atMax = channel.rawToPhysical(cell.max);
    switch (statistic) {
    case eTableStatistic::Mean: return channel.formatValue(rawToPhysical(channel, cell.mean));
    case eTableStatistic::Variance: return channel.formatValue(cell.variance() * perRaw * perRaw);
    case eTableStatistic::Count: return intToString(cell.count);
    case eTableStatistic::Max: return channel.formatValue(std::max(atMin, atMax));
    case eTableStatistic::Min: return channel.formatValue(std::min(atMin, atMax));
    case eTableStatistic::Range: return channel.formatValue(std::abs(atMax - atMin));
    }
    return {};
}

double formatValueOf(const eTableAccumulator& cell, eFormatBasis basis, const eLogChannel& channel)
{
    switch (basis) {
    case eFormatBasis::Value: return rawToPhysical(channel, cell.mean);
    case eFormatBasis::Variance: return cell.variance();
    case eFormatBasis::Count: return cell.count;
    }
    return 0;
}

/// The values that the two ends of the gradient stand for.
struct eColourRange {
    double lower = kUnlimited;
    double upper = -kUnlimited;

    [[nodiscard]] double fractionOf(double value) const
    {
        return upper > lower ? (value - lower) / (upper - lower) : 0;
    }
};

eColourRange colourRange(const eAccumulators& cells, const eTableChannelSettings& settings, const eLogChannel& channel)
{
    const int tooFew = settings.formatBasis == eFormatBasis::Count ? 0 : settings.minimalSamples;
    eColourRange range;
    for (const eTableAccumulator& cell : cells) {
        if (cell.count <= tooFew)
            continue;
        const double value = formatValueOf(cell, settings.formatBasis, channel);
        range.lower = settings.formatBasis == eFormatBasis::Value ? std::min(range.lower, value) : 0;
        range.upper = std::max(range.upper, value);
    }
    return range;
}

std::vector<eTableCell> fillCells(const eAccumulators& sums, const eTableChannelSettings& settings,
                                  eTableStatistic statistic, const eLogChannel& channel)
{
    const eColourRange range = colourRange(sums, settings, channel);
    const int tooFew = statistic == eTableStatistic::Count ? 0 : settings.minimalSamples;
    std::vector<eTableCell> cells(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (sums[i].count <= tooFew)
            continue;
        cells[i].text = statisticText(sums[i], statistic, channel);
        if (settings.gradient != eGradient::None) {
            const double fraction = range.fractionOf(formatValueOf(sums[i], settings.formatBasis, channel));
            cells[i].shade = gradientColour(fraction, settings.gradient, {});
        }
    }
    return cells;
}

double fractionAtTick(const eTableAxis& axis, int tick)
{
    const std::optional<int> raw = rawValueOfChannel(axis.channel.id, tick);
    return raw ? axis.fractionOf(eChannelReader(axis.channel.id).channel().rawToPhysical(*raw)) : -1;
}

}  // namespace

wxString eTableGrid::cellText(int row, int column) const
{
    const bool inside = row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
    return inside ? cell(row, column).text : wxString();
}

eTableGrid buildTable(const eTableChannelSettings& settings, const eTableAxes& axes, eTableStatistic statistic)
{
    if (settings.channel.id == kNoChannel && axes[0].channel.id == kNoChannel && axes[1].channel.id == kNoChannel)
        return {{wxString()}, {wxString()}, {eTableCell()}};

    const eAxisBins columns(axes[0]);
    const eAxisBins rows(axes[1]);
    const eChannelReader reader(settings.channel.id);
    const eAccumulators sums = binSamples(columns, rows, reader, keptValues(settings, reader));
    return {rows.labels, columns.labels, fillCells(sums, settings, statistic, reader.channel())};
}

eTableFractions cursorFractions(const eTableAxes& axes, int tick)
{
    return {fractionAtTick(axes[0], tick), fractionAtTick(axes[1], tick)};
}
