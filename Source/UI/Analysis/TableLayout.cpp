#include "UI/Analysis/TableLayout.h"

#include "Engine/Analysis/TableModel.h"
#include "UI/Theme/Scale.h"

#include <algorithm>

namespace {

constexpr int kMaxHeaderWidth = 120;
constexpr int kMaxHeaderHeight = 50;

/// The header is as large as a cell, up to a limit; the cells share what that saves.
void divideLength(int length, int cells, int headerLimit, int& header, int& cell)
{
    header = cell = cells > 0 ? length / (cells + 1) : 0;
    if (header > headerLimit) {
        header = headerLimit;
        cell = (length - headerLimit) / cells;
    }
}

int offsetOfFraction(double fraction, int cell, int cells)
{
    if (fraction < 0)
        return 0;
    return truncateToInt(std::min<double>(std::floor(cell / 2.0) + fraction * cell * (cells - 1), cell * cells));
}

}  // namespace

eTableLayout::eTableLayout(const wxRect& area, int rows, int columns, const eTableRoom& room, wxPoint scroll)
    : m_area(area), m_rows(rows), m_columns(columns)
{
    divideLength(area.width, columns, scaledX(kMaxHeaderWidth), m_header.x, m_cell.x);
    divideLength(area.height, rows, scaledY(kMaxHeaderHeight), m_header.y, m_cell.y);
    // Values keep a font that can be read: the row labels give up what they can spare, and then the columns scroll.
    if (columns > 0 && (m_cell.x < room.cellWidth || m_header.x < room.headerWidth)) {
        m_header.x = std::max(room.headerWidth, std::min(m_header.x, area.width - columns * room.cellWidth));
        m_cell.x = std::max(room.cellWidth, (area.width - m_header.x) / columns);
        // At least one column stays in view, even if the row labels have to give up their texts for it.
        m_header.x = std::min(m_header.x, std::max(0, area.width - m_cell.x));
    }
    // The same in height: the column labels keep their line, and then the rows scroll.
    if (rows > 0 && (m_cell.y < room.cellHeight || m_header.y < room.cellHeight)) {
        m_header.y = std::max(room.cellHeight, std::min(m_header.y, area.height - rows * room.cellHeight));
        m_cell.y = std::max(room.cellHeight, (area.height - m_header.y) / rows);
        m_header.y = std::min(m_header.y, std::max(0, area.height - m_cell.y));
    }
    const wxSize range = scrollRange();
    m_scroll = {std::clamp(scroll.x, 0, range.x), std::clamp(scroll.y, 0, range.y)};
    // Rows that fit stand on the column labels; scrolled to the top, the last row's top is the area's, and the lower
    // rows lie under the column labels.
    m_origin = {area.x + m_header.x - m_scroll.x, area.y + area.height - m_header.y + (range.y - m_scroll.y)};
}

wxRect eTableLayout::cellRect(eCellPosition cell) const
{
    return {wxPoint(m_origin.x + cell.column * m_cell.x, m_origin.y - (cell.row + 1) * m_cell.y), m_cell};
}

wxRect eTableLayout::blockRect(const eCellBlock& block) const
{
    return cellRect({block.left, block.top}).Union(cellRect({block.right, block.bottom}));
}

wxRect eTableLayout::rowLabelRect(int row) const
{
    return {m_area.x, cellRect({0, row}).y, m_header.x, m_cell.y};
}

wxRect eTableLayout::columnsView() const
{
    return {m_area.x + m_header.x, m_area.y, std::max(0, m_area.width - m_header.x), m_area.height};
}

wxRect eTableLayout::rowsView() const
{
    return {m_area.x, m_area.y, m_area.width, std::max(0, m_area.height - m_header.y)};
}

wxRect eTableLayout::columnLabelRect(int column) const
{
    return {cellRect({column, 0}).x, m_area.y + m_area.height - m_header.y, m_cell.x, m_header.y};
}

std::optional<eCellPosition> eTableLayout::cellAt(wxPoint point) const
{
    if (isEmpty() || !bodyRect().Contains(point) || !cellsView().Contains(point))
        return std::nullopt;
    return eCellPosition{(point.x - m_origin.x) / m_cell.x, (m_origin.y - 1 - point.y) / m_cell.y};
}

wxPoint eTableLayout::fractionToPixel(const eTableFractions& fractions) const
{
    return m_origin + wxPoint(offsetOfFraction(fractions.x, m_cell.x, m_columns),
                              -offsetOfFraction(fractions.y, m_cell.y, m_rows));
}
