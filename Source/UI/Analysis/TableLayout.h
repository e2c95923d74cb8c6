// Where the cells of the table builder lie. The row labels are on the left, the column labels at the bottom, and row 0
// is the lowest.
#pragma once

#include "Engine/Analysis/TableSelection.h"

#include <wx/gdicmn.h>

struct eTableFractions;

class eTableLayout {
public:
    eTableLayout(const wxRect& area, int rows, int columns);

    /// Without cells, or without room for them: nothing is drawn or hit.
    [[nodiscard]] bool isEmpty() const { return m_cell.x <= 0 || m_cell.y <= 0; }

    [[nodiscard]] wxRect cellRect(eCellPosition cell) const;
    [[nodiscard]] wxRect blockRect(const eCellBlock& block) const;

    /// All cells, without the labels.
    [[nodiscard]] wxRect bodyRect() const { return blockRect({0, m_columns - 1, 0, m_rows - 1}); }
    [[nodiscard]] wxRect rowLabelRect(int row) const;
    [[nodiscard]] wxRect columnLabelRect(int column) const;

    [[nodiscard]] std::optional<eCellPosition> cellAt(wxPoint point) const;

    /// 0 is the centre of the first cell and 1 that of the last. What lies outside the table goes to its edge.
    [[nodiscard]] wxPoint fractionToPixel(const eTableFractions& fractions) const;

private:
    int m_rows;
    int m_columns;
    wxSize m_cell;
    wxSize m_header;   ///< the width of the row labels and the height of the column labels
    wxPoint m_origin;  ///< the lower left corner of the first cell
};
