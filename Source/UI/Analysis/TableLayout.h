// Where the cells of the table builder lie. The row labels are on the left, the column labels at the bottom, and row 0
// is the lowest.
#pragma once

#include "Engine/Analysis/TableSelection.h"

#include <algorithm>

#include <wx/gdicmn.h>

struct eTableFractions;

/// What the texts need at the smallest font that can still be read. Without it a table shares out its area alone.
struct eTableRoom {
    int cellWidth = 0;
    int headerWidth = 0;  ///< of the row labels
    int cellHeight = 0;   ///< of a row, and of the column labels

    bool operator==(const eTableRoom&) const = default;
};

class eTableLayout {
public:
    /// A table larger than its area keeps its row labels and its column labels in place, and shows its columns from
    /// `scroll.x` pixels on and its rows from `scroll.y` pixels below its top.
    eTableLayout(const wxRect& area, int rows, int columns, const eTableRoom& room = {}, wxPoint scroll = {});

    /// Without cells, or without room for them: nothing is drawn or hit.
    [[nodiscard]] bool isEmpty() const { return m_cell.x <= 0 || m_cell.y <= 0; }

    [[nodiscard]] wxRect cellRect(eCellPosition cell) const;
    [[nodiscard]] wxRect blockRect(const eCellBlock& block) const;

    /// All cells, without the labels.
    [[nodiscard]] wxRect bodyRect() const { return blockRect({0, m_columns - 1, 0, m_rows - 1}); }
    [[nodiscard]] wxRect rowLabelRect(int row) const;
    [[nodiscard]] wxRect columnLabelRect(int column) const;

    /// Right of the row labels: where the columns and their labels are seen.
    [[nodiscard]] wxRect columnsView() const;
    /// Above the column labels: where the rows and their labels are seen.
    [[nodiscard]] wxRect rowsView() const;
    /// Where the cells are seen.
    [[nodiscard]] wxRect cellsView() const { return columnsView().Intersect(rowsView()); }

    /// The size of the labels and all cells, and how far they can be scrolled.
    [[nodiscard]] wxSize contentSize() const
    {
        return {m_header.x + m_columns * m_cell.x, m_header.y + m_rows * m_cell.y};
    }
    [[nodiscard]] wxSize scrollRange() const
    {
        return {std::max(0, contentSize().x - m_area.width), std::max(0, contentSize().y - m_area.height)};
    }
    [[nodiscard]] wxPoint scroll() const { return m_scroll; }

    [[nodiscard]] std::optional<eCellPosition> cellAt(wxPoint point) const;

    /// 0 is the centre of the first cell and 1 that of the last. What lies outside the table goes to its edge.
    [[nodiscard]] wxPoint fractionToPixel(const eTableFractions& fractions) const;

private:
    wxRect m_area;
    int m_rows;
    int m_columns;
    wxPoint m_scroll;
    wxSize m_cell;
    wxSize m_header;   ///< the width of the row labels and the height of the column labels
    wxPoint m_origin;  ///< the lower left corner of the first cell
};
