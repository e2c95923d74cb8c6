#include "Engine/Graph/LineRaster.h"

#include "Engine/Graph/TraceColumns.h"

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
    const std::int64_t rise = std::abs(right.y - left.y);
    const auto yAfter = [&](std::int64_t rows) { return left.y + static_cast<int>(right.y < left.y ? -rows : rows); };
    // Neighbouring columns, as every line of a crowded trace joins them: the rows nearer to each go to it, without
    // the divisions below.
    if (run == 1) {
        const std::int64_t nearerLeft = rise <= 1 ? 0 : (rise - 1) / 2;
        cover(left.x, left.y, yAfter(nearerLeft));
        cover(right.x, rise <= 1 ? right.y : yAfter(nearerLeft + 1), right.y);
        return;
    }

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

void eLineRaster::finish(int penWidth, std::vector<ePixelRect>& bars)
{
    m_pen.reset();
    if (m_left > m_right)
        return;

    const int before = penWidth / 2;
    const int after = penWidth - 1 - before;
    for (int x = m_left - before; x <= m_right + after; ++x) {
        eSpan reach;
        for (int column = std::max(x - after, m_left); column <= std::min(x + before, m_right); ++column) {
            const eSpan& span = m_spans[column + kColumnMargin];
            reach = {std::min(reach.top, span.top), std::max(reach.bottom, span.bottom)};
        }
        const ePixelRect bar{x, reach.top - before, 1, reach.bottom - reach.top + penWidth};
        if (x > m_left - before && bars.back().y == bar.y && bars.back().height == bar.height)
            ++bars.back().width;
        else
            bars.push_back(bar);
    }
    std::fill(m_spans.begin() + m_left + kColumnMargin, m_spans.begin() + m_right + kColumnMargin + 1, eSpan{});
    m_left = std::numeric_limits<int>::max();
    m_right = std::numeric_limits<int>::min();
}
