#include "UI/Theme/GridTable.h"

void replaceGridTable(wxGrid& grid, wxGridTableBase* table, wxGrid::wxGridSelectionModes selection)
{
    // Emptying the old table is what makes the grid give up its current cell.
    if (grid.GetTable() && grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
    grid.SetTable(table, true, selection);
}
