#include "UI/Theme/GridTable.h"

void replaceGridTable(wxGrid& grid, wxGridTableBase* table, wxGrid::wxGridSelectionModes selection)
{
    // Emptying the old table is what makes the grid give up its current cell.
    if (grid.GetTable() && grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
    grid.SetTable(table, true, selection);
}

void guardSelectionKeys(wxGrid& grid)
{
    grid.Bind(wxEVT_KEY_DOWN, [&grid](wxKeyEvent& event) {
        const bool selects = event.GetKeyCode() == WXK_SPACE && (event.ControlDown() || event.ShiftDown());
        const bool hasCells = grid.GetNumberRows() > 0 && grid.GetNumberCols() > 0;
        const bool hasCurrentCell = grid.GetGridCursorRow() >= 0 && grid.GetGridCursorCol() >= 0;
        event.Skip(!selects || (hasCells && hasCurrentCell));
    });
}
