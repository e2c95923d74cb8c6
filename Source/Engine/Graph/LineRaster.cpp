#include "Engine/Graph/LineRaster.h"

#include "Engine/Graph/TraceColumns.h"

#include <algorithm>

eLineRaster::eLineRaster(int plotWidth)
    : m_lastColumn(plotWidth + kColumnMargin - 1), m_spans(std::max(plotWidth + 2 * kColumnMargin, 0))
{
}

void eLineRaster::cover(int x, int y1, int y2)
{
    if (x < -kColumnMargin || x > m_lastColumn)
        return;
    eSpan& span = m_spans[x + kColumnMargin];
    span = {std::min({span.top, y1, y2}), std::max({span.bottom, y1, y2})};
    m_left = std::min(m_left, x);
    m_right = std::max(m_right, x);
}

void eLineRaster::join(ePoint left, ePoint right)
{
    const std::int64_t run = right.x - left.x;
    // Neighbouring columns, as every line of a crowded trace joins them, without the divisions below.
    if (run == 1) {
        const auto [leftEnd, rightStart] = stepRows(left.y, right.y);
        cover(left.x, left.y, leftEnd);
        cover(right.x, rightStart, right.y);
        return;
    }
    const std::int64_t rise = std::abs(std::int64_t{right.y} - left.y);
    const auto yAfter = [&](std::int64_t rows) {
        return static_cast<int>(right.y < left.y ? left.y - rows : left.y + rows);
    };

    for (int x = std::max(left.x, -kColumnMargin); x <= std::min(right.x, m_lastColumn); ++x) {
        const std::int64_t step = x - left.x;
        if (rise <= run) {
            const int y = yAfter((2 * step * rise + run) / (2 * run));
            cover(x, y, y);
        } else {
            // Each row of a steep line goes to the nearest column.
            const auto firstRowOf = [&](std::int64_t column) { return ((2 * column - 1) * rise - 1) / (2 * run) + 1; };
            cover(x, yAfter(step == 0 ? 0 : firstRowOf(step)), yAfter(step == run ? rise : firstRowOf(step + 1) - 1));
        }
    }
}

void eLineRaster::lineTo(int x, int y)
{
    const ePoint point{x, y};
    if (m_pen && m_pen->x == x)
        cover(x, m_pen->y, y);
    else if (m_pen)
        m_pen->x < x ? join(*m_pen, point) : join(point, *m_pen);
    m_pen = point;
}

template <int kPen>
void eLineRaster::appendBars(int penWidth, std::vector<ePixelRect>& bars) const
{
    const int pen = kPen > 0 ? kPen : penWidth;
    const int before = pen / 2;
    const int after = pen - 1 - before;
    const int first = m_left - before;
    const int count = m_right + after - first + 1;
    // Each column's bar is written after the last one, which it lengthens instead where it is the same: without a
    // branch, which the tall bars of a crowded trace, all unlike, would make a guess at every column.
    const eSpan* const spans = m_spans.data() + kColumnMargin;
    const auto barAt = [&](int x) {
        // A column beyond those the line touched reads the nearest it touched, which lies under the pen anyway.
        eSpan reach;
        for (int column = x - after; column <= x + before; ++column) {
            const eSpan& span = spans[std::clamp(column, m_left, m_right)];
            reach = {std::min(reach.top, span.top), std::max(reach.bottom, span.bottom)};
        }
        return ePixelRect{x, reach.top - before, 1, reach.bottom - reach.top + pen};
    };
    const std::size_t start = bars.size();
    bars.resize(start + count);
    ePixelRect* last = bars.data() + start;
    *last = barAt(first);
    for (int x = first + 1; x < first + count; ++x) {
        const ePixelRect bar = barAt(x);
        const bool lengthens = last->y == bar.y && last->height == bar.height;
        last[1] = bar;
        last->width += lengthens ? 1 : 0;
        last += lengthens ? 0 : 1;
    }
    bars.resize(static_cast<std::size_t>(last + 1 - bars.data()));
}

void eLineRaster::lineThroughApart(int x, int first, int low, int high, int last)
{
    lineTo(x, first);
    cover(x, low, high);
    m_pen = ePoint{x, last};
}

void eLineRaster::finish(int penWidth, std::vector<ePixelRect>& bars)
{
    m_pen.reset();
    if (m_left > m_right)
        return;

    // The common pens, whose reach over the columns the compiler then unrolls.
    switch (penWidth) {
    case 1: appendBars<1>(penWidth, bars); break;
    case 2: appendBars<2>(penWidth, bars); break;
    case 3: appendBars<3>(penWidth, bars); break;
    default: appendBars<0>(penWidth, bars); break;
    }
    std::fill(m_spans.begin() + m_left + kColumnMargin, m_spans.begin() + m_right + kColumnMargin + 1, eSpan{});
    m_left = std::numeric_limits<int>::max();
    m_right = std::numeric_limits<int>::min();
}
