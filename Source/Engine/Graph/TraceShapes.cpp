#include "Engine/Graph/TraceShapes.h"

#include <cstring>

namespace {

/// How far ahead the reads of a column are fetched from memory.
constexpr std::size_t kColumnsAhead = 12;

/// Finds the rows that the markers of one column cover.
class eMarkerColumn {
public:
    eMarkerColumn(const eSampleSeries& series, const eValueMapping& mapping, int side)
        : m_series(series), m_mapping(mapping), m_side(side), m_covered(std::max(mapping.plotHeight, 1) + side + 1)
    {
    }

    void trace(const eColumn& column, std::vector<ePixelRect>& squares)
    {
        coverDenseRows(column);
        const auto [top, bottom] = mark(column.first, column.end);
        // The rows hold 0 or 1, and the last is always 0.
        std::uint8_t* const rows = m_covered.data();
        for (std::uint8_t* from = rows + top; from < rows + bottom;) {
            auto* const until = static_cast<std::uint8_t*>(std::memchr(from, 0, m_covered.size() - (from - rows)));
            squares.push_back({column.x - m_side / 2, static_cast<int>(from - rows) - m_side / 2, m_side,
                               static_cast<int>(until - from)});
            std::memset(from, 0, until - from);
            auto* const next = until < rows + bottom
                                   ? static_cast<std::uint8_t*>(std::memchr(until, 1, rows + bottom - until))
                                   : nullptr;
            from = next ? next : rows + bottom;
        }
    }

private:
    static constexpr int kBlock = eSampleSeries::kBlockSize;
    static constexpr double kPartSlack = 1e-6;
    static constexpr double kRowSlack = 1e-6;

    void cover(int row) { std::fill_n(m_covered.begin() + row, m_side, 1); }

    /// A crowded column is mostly one band. Where the parts of the range that hold values lie so close that the
    /// squares of any two neighbouring values touch, the squares cover every row between the lowest part and the
    /// highest one; the search below then has little left to do.
    void coverDenseRows(const eColumn& column)
    {
        if (column.end - column.first < 2 * eSampleSeries::kOccupancyGroup)
            return;
        const eOccupancy occupancy = m_series.occupancy(column.first, column.end);
        const auto [lowest, highest] = occupancy.heldParts();
        if (!(occupancy.width > 0) || lowest < 0)
            return;
        // Two values whose parts, counted from the first to the last, are no more than that many lie at most a side
        // apart in rows, even after each is rounded down.
        const double widestStep = (m_side - kRowSlack) / (occupancy.width * m_mapping.rowsPerRawUnit());
        if (!(widestStep >= 1) ||
            occupancy.hasGap(static_cast<int>(std::min<double>(widestStep, eOccupancy::kParts + 1)) - 1))
            return;

        // Rounding may put a value just beside its part.
        const double slack = occupancy.width * kPartSlack;
        const auto rowsOf = [&](int part) {
            const int one = m_mapping.rowOf(occupancy.edge(part) - slack);
            const int other = m_mapping.rowOf(occupancy.edge(part + 1) + slack);
            return std::pair(std::min(one, other), std::max(one, other));
        };
        const auto [lowTop, lowBottom] = rowsOf(lowest);
        const auto [highTop, highBottom] = rowsOf(highest);
        const int top = std::min(lowBottom, highBottom);
        const int bottom = std::max(lowTop, highTop) + m_side;
        if (top < bottom)
            std::fill(m_covered.begin() + top, m_covered.begin() + bottom, 1);
    }

    /// Looks into a stretch only while there is a free row between its extremes. Returns the rows that it spans.
    std::pair<int, int> mark(int first, int end)
    {
        const eExtremes stretch = m_series.extremes(first, end);
        const int rowOfLowest = m_mapping.rowOf(stretch.lowest);
        const int rowOfHighest = m_mapping.rowOf(stretch.highest);
        cover(rowOfLowest);
        cover(rowOfHighest);

        const int top = std::min(rowOfLowest, rowOfHighest);
        const int bottom = std::max(rowOfLowest, rowOfHighest) + m_side;
        if (!std::memchr(&m_covered[top], 0, bottom - top))
            return {top, bottom};

        if (const int middle = (first + (end - first) / 2) / kBlock * kBlock; middle > first) {
            mark(first, middle);
            mark(middle, end);
        } else {
            for (int index = first; index < end; ++index)
                cover(m_mapping.rowOf(m_series.value(index)));
        }
        return {top, bottom};
    }

    const eSampleSeries& m_series;
    const eValueMapping& m_mapping;
    int m_side;
    std::vector<std::uint8_t> m_covered;  ///< shifted down by half a side; the last entry stays 0
};

void addRun(std::vector<ePixelRun>& runs, ePixelRun run)
{
    if (!runs.empty() && run.left >= runs.back().left && run.left <= runs.back().right)
        runs.back().right = std::max(runs.back().right, run.right);
    else
        runs.push_back(run);
}

}  // namespace

int traceLine(const eSampleSeries& series, std::span<const eColumn> columns, const eValueMapping& mapping,
              eLineRaster& raster)
{
    // Kept from one call to the next, so that a repaint allocates nothing here.
    static thread_local std::vector<eColumnValues> values;
    series.columnValues(columns, values);
    int points = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto [x, first, end] = columns[i];
        const eColumnValues& column = values[i];
        if (end - first == 1) {
            raster.lineTo(x, mapping.rowOf(column.first));
            ++points;
            continue;
        }
        // The rows of the extremes lie at or beyond those of the two ends, since a row follows its value in order.
        raster.lineThrough(x, mapping.rowOf(column.first), mapping.rowOf(column.extremes.lowest),
                           mapping.rowOf(column.extremes.highest), mapping.rowOf(column.last));
        points += 4;
    }
    return std::max(points - 1, 0);
}

void traceMarkers(const eSampleSeries& series, std::span<const eColumn> columns, const eValueMapping& mapping, int side,
                  std::vector<ePixelRect>& squares)
{
    eMarkerColumn markers(series, mapping, side);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i + kColumnsAhead < columns.size())
            series.prefetch(columns[i + kColumnsAhead].first, columns[i + kColumnsAhead].end);
        markers.trace(columns[i], squares);
    }
}

std::vector<eBitColumn> bitColumns(const eBitSeries& series, std::span<const eColumn> columns)
{
    std::vector<eBitColumn> summaries(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i + kColumnsAhead < columns.size())
            series.prefetch(columns[i + kColumnsAhead].first, columns[i + kColumnsAhead].end);
        summaries[i] = {series.bits(columns[i].first, columns[i].end), series.sample(columns[i].end - 1),
                        i + 1 < columns.size() ? series.sample(columns[i].end) : 0};
    }
    return summaries;
}

std::vector<ePixelRun> traceBitRuns(int bit, std::span<const eColumn> columns, std::span<const eBitColumn> summaries)
{
    const auto has = [bit](std::uint32_t bits) { return (bits >> bit & 1) != 0; };
    std::vector<ePixelRun> runs;
    bool enters = false;  // a run comes in from the column before
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const eColumn& column = columns[i];
        const eBitColumn& summary = summaries[i];
        const bool leaves = has(summary.last) && has(summary.next);

        // A run that comes in has covered the pixel to the left already. One that leaves covers this pixel, and only
        // a run that ends in the column before it, where the bit falls, needs the pixel to the left.
        if (has(summary.bits.any) && !enters && (!leaves || has(summary.bits.falls)))
            addRun(runs, {column.x - 1, column.x});
        if (leaves)
            addRun(runs, {std::min(column.x, columns[i + 1].x), std::max(column.x, columns[i + 1].x)});
        enters = leaves;
    }
    return runs;
}
