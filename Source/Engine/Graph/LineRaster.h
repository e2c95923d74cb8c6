// Turns a line that runs from left to right into upright bars, which are far cheaper to draw than its segments.
#pragma once

#include "Engine/Base/PixelRect.h"
#include "Engine/Graph/TraceColumns.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

/// Keeps the highest and the lowest pixel of each column of a plot and its margins.
class eLineRaster {
public:
    explicit eLineRaster(int plotWidth);

    /// The first point only begins the line. Points may lie far outside the plot.
    void lineTo(int x, int y);

    /// The same as `lineTo` each of the four rows at `x` in turn, where `low` and `high` lie at or beyond the other
    /// two.
    void lineThrough(int x, int first, int low, int high, int last)
    {
        // A crowded trace steps from each column to the next: the join's two columns and the extremes are covered
        // at once, as `join` and `cover` would cover them.
        if (!m_pen || m_pen->x != x - 1 || x - 1 < -kColumnMargin || x > m_lastColumn)
            return lineThroughApart(x, first, low, high, last);
        const int from = m_pen->y;
        const auto [leftEnd, rightStart] = stepRows(from, first);
        eSpan* const spans = m_spans.data() + kColumnMargin;
        eSpan& left = spans[x - 1];
        left = {std::min({left.top, from, leftEnd}), std::max({left.bottom, from, leftEnd})};
        eSpan& right = spans[x];
        right = {std::min({right.top, rightStart, first, low, high}),
                 std::max({right.bottom, rightStart, first, low, high})};
        m_left = std::min(m_left, x - 1);
        m_right = std::max(m_right, x);
        m_pen = ePoint{x, last};
    }

    /// Appends what a square pen covers along the line, as bars that do not overlap, and begins a new line.
    void finish(int penWidth, std::vector<ePixelRect>& bars);

private:
    struct ePoint {
        int x = 0;
        int y = 0;
    };

    struct eSpan {
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
    };

    /// A step from one column to its neighbour, from row `from` to row `to`: the rows nearer to each go to it, so the
    /// left column covers up to the first of the two and the right one from the second.
    struct eStepRows {
        int leftEnd = 0;
        int rightStart = 0;
    };
    static eStepRows stepRows(int from, int to)
    {
        const std::int64_t rise = std::abs(std::int64_t{to} - from);
        const std::int64_t nearerLeft = rise <= 1 ? 0 : (rise - 1) / 2;
        const auto rowAfter = [&](std::int64_t rows) {
            return static_cast<int>(to < from ? from - rows : from + rows);
        };
        return {rowAfter(nearerLeft), rise <= 1 ? to : rowAfter(nearerLeft + 1)};
    }

    void cover(int x, int y1, int y2);
    /// `lineThrough` by way of `lineTo` and `cover`.
    void lineThroughApart(int x, int first, int low, int high, int last);
    void join(ePoint left, ePoint right);
    /// A pen of `kPen` pixels, or of `penWidth` where that is none.
    template <int kPen>
    void appendBars(int penWidth, std::vector<ePixelRect>& bars) const;

    int m_lastColumn;
    std::vector<eSpan> m_spans;                    ///< from the left margin on
    int m_left = std::numeric_limits<int>::max();  ///< the columns that the line has touched
    int m_right = std::numeric_limits<int>::min();
    std::optional<ePoint> m_pen;
};
