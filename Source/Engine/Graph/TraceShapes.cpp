#include "Engine/Graph/TraceShapes.h"

#include <bit>
#include <cstring>

namespace {

/// How far ahead the reads of a column are fetched from memory.
constexpr std::size_t kColumnsAhead = 12;

/// The rows from `top` up to `bottom`.
struct eRows {
    int top = 0;
    int bottom = 0;
};

/// Where the extremes of a column lie: in the rows, and in the parts of the series' occupancy.
struct eExtremesAt {
    int rowOfLowest = 0;
    int rowOfHighest = 0;
    int lowestPart = 0;  ///< none without a width of the parts
    int highestPart = 0;
};

/// Finds the rows that the markers of one column cover.
class eMarkerColumn {
public:
    /// For `columns` columns at most.
    eMarkerColumn(const eSampleSeries& series, const eValueMapping& mapping, int side, std::size_t columns)
        : m_series(series), m_mapping(mapping), m_side(side), m_tops(rowsKept(0, columns + 2 * side, side - 1, kNoTop)),
          m_bottoms(rowsKept(1, columns + 2 * side, side - 1, kNoBottom)),
          m_pixelTops(rowsKept(2, columns + 2 * side, 0, 0)), m_pixelBottoms(rowsKept(3, columns + 2 * side, 0, 0)),
          m_covered(std::max(mapping.plotHeight, 1) + side + 1)
    {
    }

    /// `at` tells where the extremes of the column's values lie.
    void trace(const eColumn& column, const eExtremesAt& at, std::vector<ePixelRect>& squares)
    {
        const int rowOfLowest = at.rowOfLowest;
        const int rowOfHighest = at.rowOfHighest;
        const int top = std::min(rowOfLowest, rowOfHighest);
        const int bottom = std::max(rowOfLowest, rowOfHighest) + m_side;
        // Every value's square lies between those of the two extremes.
        if (bottom - top <= 2 * m_side || isDense(column, at, {top, bottom})) {
            const eRows band{top - m_side / 2, bottom - m_side / 2};
            // A lone sample's square, as at a zoom of a pixel or more a sample, is drawn at once.
            if (column.end - column.first == 1) {
                finish(squares);
                add(squares, {column.x - m_side / 2, band.top, m_side, band.bottom - band.top});
                return;
            }
            if (m_runLength > 0 && column.x == m_runX + m_runLength && band.top <= m_bottoms[m_runEnd - 1] &&
                m_tops[m_runEnd - 1] <= band.bottom) {
                m_tops[m_runEnd] = band.top;
                m_bottoms[m_runEnd] = band.bottom;
                ++m_runEnd;
                ++m_runLength;
                return;
            }
            finish(squares);
            m_runX = column.x;
            m_runLength = 1;
            m_tops[m_runEnd] = band.top;
            m_bottoms[m_runEnd] = band.bottom;
            ++m_runEnd;
            return;
        }

        finish(squares);
        markWithin(column.first, column.end, rowOfLowest, rowOfHighest);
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

    /// Draws the bands of neighbouring columns that are waiting. Where each overlaps the next, the bands that reach a
    /// pixel's column overlap in a chain, so that they cover one stretch of its rows: it is drawn one pixel wide, as
    /// wide as the pixels beside it that cover the same rows. That is as many rectangles as bands, but each a side
    /// narrower to fill.
    void finish(std::vector<ePixelRect>& squares)
    {
        if (m_runLength > 0)
            drawRun(squares);
    }

private:
    void drawRun(std::vector<ePixelRect>& squares)
    {
        const int count = m_runLength;
        const int left = m_runX - m_side / 2;
        const int first = m_runEnd - count;
        if (count == 1) {
            add(squares, {left, m_tops[first], m_side, m_bottoms[first] - m_tops[first]});
            m_runLength = 0;
            m_runEnd = m_side - 1;
            return;
        }
        // Pixel p takes the bands from p - side + 1 to p, those beyond the run's ends standing for none: the rows
        // above and below the run's bands hold the empty band's ends. The side is small, so that a pass for each band
        // of the window costs less than keeping the window's extremes, and the passes need no branch.
        const int pixels = count + m_side - 1;
        std::fill_n(m_tops.begin() + m_runEnd, m_side - 1, kNoTop);
        std::fill_n(m_bottoms.begin() + m_runEnd, m_side - 1, kNoBottom);
        int* const tops = m_pixelTops.data();
        int* const bottoms = m_pixelBottoms.data();
        const int* const bandTops = m_tops.data() + first - (m_side - 1);
        const int* const bandBottoms = m_bottoms.data() + first - (m_side - 1);
        std::copy_n(bandTops, pixels, tops);
        std::copy_n(bandBottoms, pixels, bottoms);
        for (int band = 1; band < m_side; ++band) {
            for (int pixel = 0; pixel < pixels; ++pixel) {
                tops[pixel] = std::min(tops[pixel], bandTops[pixel + band]);
                bottoms[pixel] = std::max(bottoms[pixel], bandBottoms[pixel + band]);
            }
        }
        // Neighbouring pixels that cover the same rows make one rectangle.
        squares.reserve(squares.size() + pixels);
        add(squares, {left, tops[0], 1, bottoms[0] - tops[0]});
        for (int pixel = 1; pixel < pixels; ++pixel) {
            if (tops[pixel] == tops[pixel - 1] && bottoms[pixel] == bottoms[pixel - 1]) {
                ++squares.back().width;
                continue;
            }
            add(squares, {left + pixel, tops[pixel], 1, bottoms[pixel] - tops[pixel]});
        }
        m_runLength = 0;
        m_runEnd = m_side - 1;
    }

    static constexpr int kBlock = eSampleSeries::kBlockSize;

    /// Field by field: a rectangle built whole and then copied waits for its four stores.
    static void add(std::vector<ePixelRect>& squares, const ePixelRect& rect)
    {
        ePixelRect& added = squares.emplace_back();
        added.x = rect.x;
        added.y = rect.y;
        added.width = rect.width;
        added.height = rect.height;
    }
    static constexpr double kRowSlack = 1e-6;
    static constexpr double kPartSlack = 1e-6;

    void cover(int row) { std::fill_n(m_covered.begin() + row, m_side, 1); }

    /// Whether the squares leave no row free between those of the extremes, which lie in `span`, as mostly in a
    /// crowded column. It is so where the parts of the range that hold the values of the column's whole groups and
    /// its two extremes lie so close that the squares of any two neighbouring values touch: they then form a chain
    /// from one extreme to the other.
    [[nodiscard]] bool isDense(const eColumn& column, const eExtremesAt& extremes, eRows span)
    {
        if (column.end - column.first <= eSampleSeries::kOccupancyGroup)
            return false;
        if (m_longestGap == kUnknown) {
            // Two values whose parts, counted from the first to the last, are no more than that many lie less than a
            // side apart in rows, and at most a side after each is rounded down.
            const eOccupancy& range = m_series.occupancyRange();
            const double widestStep = (m_side - kRowSlack) / (range.width * m_mapping.rowsPerRawUnit());
            m_longestGap = range.width > 0 && widestStep >= 1
                               ? static_cast<int>(std::min<double>(widestStep, eOccupancy::kParts + 1)) - 1
                               : kNever;
        }
        if (m_longestGap == kNever)
            return false;
        const int longestGap = m_longestGap;
        // Every value of the column lies between the extremes, and a part follows its value in order: theirs are the
        // lowest and the highest parts that hold one, whatever the whole groups hold.
        std::optional<std::pair<int, int>> held;
        if (!m_series.groupsLeaveGap(column.first, column.end, extremes.lowestPart, extremes.highestPart, longestGap,
                                     &held))
            return true;
        // Or the whole groups' values form a chain whose ends lie within a side of the extremes. Where the spans of
        // the groups show the chain, their parts are not read: those from one end of it to the other stand for them,
        // as the gaps between them are too short to matter.
        eOccupancy occupancy;
        if (held) {
            occupancy = m_series.occupancyRange();
            occupancy.parts = eOccupancy::partsFrom(held->first, held->second + 1);
        } else {
            occupancy = m_series.occupancy(column.first, column.end);
        }
        if (held || !occupancy.hasGap(longestGap)) {
            const eRows chain = chainRows(occupancy);
            if (chain.top < chain.bottom && chain.top <= span.top + m_side && chain.bottom >= span.bottom - m_side)
                return true;
        }

        // An extreme that lies beyond the whole groups may stand apart from their values only for want of those
        // that lie beside it. With these, the occupancy holds every value of the column.
        constexpr int kGroup = eSampleSeries::kOccupancyGroup;
        const int groupsFrom = (column.first + kGroup - 1) / kGroup * kGroup;
        const int groupsUntil = std::max(column.end / kGroup * kGroup, groupsFrom);
        m_series.includeValues(column.first, groupsFrom, occupancy);
        m_series.includeValues(groupsUntil, column.end, occupancy);
        return !occupancy.hasGap(longestGap);
    }

    /// The rows that the squares of a chain of values, from one in the lowest part that holds any to one in the
    /// highest, are sure to cover.
    [[nodiscard]] eRows chainRows(const eOccupancy& occupancy) const
    {
        const auto [lowest, highest] = occupancy.heldParts();
        if (lowest < 0)
            return {};
        // Rounding may put a value just beside its part.
        const double slack = occupancy.width * kPartSlack;
        const auto rowsOf = [&](int part) {
            const int one = m_mapping.rowOf(occupancy.edge(part) - slack);
            const int other = m_mapping.rowOf(occupancy.edge(part + 1) + slack);
            return std::pair(std::min(one, other), std::max(one, other));
        };
        const auto [lowTop, lowBottom] = rowsOf(lowest);
        const auto [highTop, highBottom] = rowsOf(highest);
        return {std::min(lowBottom, highBottom), std::max(lowTop, highTop) + m_side};
    }

    /// Looks into a stretch only while there is a free row between its extremes.
    void mark(int first, int end)
    {
        const eExtremes stretch = m_series.extremes(first, end);
        markWithin(first, end, m_mapping.rowOf(stretch.lowest), m_mapping.rowOf(stretch.highest));
    }

    /// The same with the rows of the stretch's extremes.
    void markWithin(int first, int end, int rowOfLowest, int rowOfHighest)
    {
        cover(rowOfLowest);
        cover(rowOfHighest);
        const int top = std::min(rowOfLowest, rowOfHighest);
        const int bottom = std::max(rowOfLowest, rowOfHighest) + m_side;
        if (!std::memchr(&m_covered[top], 0, bottom - top))
            return;

        if (const int middle = (first + (end - first) / 2) / kBlock * kBlock; middle > first) {
            mark(first, middle);
            mark(middle, end);
        } else {
            for (int index = first; index < end; ++index)
                cover(m_mapping.rowOf(m_series.value(index)));
        }
    }

    const eSampleSeries& m_series;
    const eValueMapping& m_mapping;
    int m_side;
    // The bands of neighbouring columns from `m_runX` on, shifted up by half a side, end before `m_runEnd`. Room for
    // a side less one before and after them is kept for the empty bands beyond the run's ends.
    static constexpr int kNoTop = std::numeric_limits<int>::max();
    static constexpr int kNoBottom = std::numeric_limits<int>::min();
    std::vector<int>& m_tops;
    std::vector<int>& m_bottoms;
    std::vector<int>& m_pixelTops;  ///< of the pixels of a run
    std::vector<int>& m_pixelBottoms;
    int m_runX = 0;
    int m_runLength = 0;
    int m_runEnd = m_side - 1;

    /// Kept from one series to the next, so that a repaint allocates nothing here. Only the room before the first
    /// band is read before it is written.
    static std::vector<int>& rowsKept(int which, std::size_t size, int before, int fill)
    {
        static thread_local std::array<std::vector<int>, 4> rows;
        rows[which].resize(size);
        std::fill_n(rows[which].begin(), before, fill);
        return rows[which];
    }

    std::vector<std::uint8_t> m_covered;  ///< shifted down by half a side; the last entry stays 0

    // The most parts in a row that may hold no value between two that do, for the squares to touch; the same for
    // every column of the series.
    static constexpr int kUnknown = -2;
    static constexpr int kNever = -1;
    int m_longestGap = kUnknown;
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
    static thread_local std::vector<eColumnRows> rows;
    series.lineRows(columns, mapping, rows);
    int points = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto [x, first, end] = columns[i];
        const eColumnRows& column = rows[i];
        if (end - first == 1) {
            raster.lineTo(x, column.first);
            ++points;
            continue;
        }
        // The rows of the extremes lie at or beyond those of the two ends, since a row follows its value in order.
        raster.lineThrough(x, column.first, column.lowest, column.highest, column.last);
        points += 4;
    }
    return std::max(points - 1, 0);
}

void traceMarkers(const eSampleSeries& series, std::span<const eColumn> columns, const eValueMapping& mapping, int side,
                  std::vector<ePixelRect>& squares)
{
    // Kept from one call to the next, so that a repaint allocates nothing here.
    static thread_local std::vector<eMarkerExtremes> extremes;
    static thread_local std::vector<eExtremesAt> places;
    series.columnExtremes(columns, mapping, extremes);
    eMarkerColumn markers(series, mapping, side, columns.size());
    // Only a column of more than a group asks for the occupancy, which is made when first needed. There is none
    // unless the columns hold that many samples more than there are columns.
    const bool mayBeCrowded = !columns.empty() && columns.back().end - columns.front().first - std::ssize(columns) >=
                                                      eSampleSeries::kOccupancyGroup;
    // Then all columns at once, in a loop whose steps do not wait for one another.
    if (mayBeCrowded) {
        places.resize(columns.size());
        const eOccupancy range = series.occupancyRange();
        const bool hasParts = range.width > 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const eMarkerExtremes& column = extremes[i];
            places[i] = {column.rowOfLowest, column.rowOfHighest, hasParts ? range.partOf(column.values.lowest) : 0,
                         hasParts ? range.partOf(column.values.highest) : 0};
        }
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const eExtremesAt at =
            mayBeCrowded ? places[i] : eExtremesAt{extremes[i].rowOfLowest, extremes[i].rowOfHighest};
        markers.trace(columns[i], at, squares);
    }
    markers.finish(squares);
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

void traceBitRuns(std::uint32_t bits, std::span<const eColumn> columns, std::span<const eBitColumn> summaries,
                  std::array<std::vector<ePixelRun>, 32>& runs)
{
    const auto forEachBit = [](std::uint32_t set, auto visit) {
        for (; set != 0; set &= set - 1)
            visit(std::countr_zero(set));
    };
    for (std::vector<ePixelRun>& lane : runs)
        lane.clear();
    // Each bit in turn only where its runs change: a run that goes on from one column to the next is drawn, once
    // it ends, from the x of the column where it began.
    std::array<int, 32> begins{};
    std::uint32_t enters = 0;  // the runs that come in from the column before
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x = columns[i].x;
        const eBitColumn& summary = summaries[i];
        const std::uint32_t leaves = summary.last & summary.next & bits;

        // A run that comes in has covered the pixel to the left already. One that leaves covers this pixel, and only
        // a run that ends in the column before it, where the bit falls, needs the pixel to the left.
        forEachBit(summary.bits.any & bits & ~enters & (~leaves | summary.bits.falls), [&](int bit) {
            addRun(runs[bit], {x - 1, x});
        });
        forEachBit(enters & ~leaves, [&](int bit) { addRun(runs[bit], {begins[bit], x}); });
        forEachBit(leaves & ~enters, [&](int bit) { begins[bit] = x; });
        enters = leaves;
    }
}
