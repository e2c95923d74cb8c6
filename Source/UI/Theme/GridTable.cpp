#include "UI/Theme/GridTable.h"

#include <algorithm>

namespace {

bool movesOrSelects(const wxKeyEvent& event)
{
    constexpr int kKeys[] = {WXK_UP,     WXK_DOWN,     WXK_LEFT, WXK_RIGHT,  WXK_HOME,        WXK_END,
                             WXK_PAGEUP, WXK_PAGEDOWN, WXK_TAB,  WXK_RETURN, WXK_NUMPAD_ENTER};
    const int key = event.GetKeyCode();
    return std::ranges::count(kKeys, key) > 0 || (key == WXK_SPACE && (event.ControlDown() || event.ShiftDown()));
}

}  // namespace

void replaceGridTable(wxGrid& grid, wxGridTableBase* table, wxGrid::wxGridSelectionModes selection)
{
    // Emptying the old table is what makes the grid give up its current cell.
    if (grid.GetTable() && grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
    grid.SetTable(table, true, selection);
    if (grid.GetNumberRows() > 0 && grid.GetNumberCols() > 0)
        grid.SetGridCursor(0, 0);
}

void guardGridKeys(wxGrid& grid)
{
    grid.Bind(wxEVT_KEY_DOWN, [&grid](wxKeyEvent& event) {
        const bool hasCells = grid.GetNumberRows() > 0 && grid.GetNumberCols() > 0;
        const bool hasCurrentCell = grid.GetGridCursorRow() >= 0 && grid.GetGridCursorCol() >= 0 &&
                                    grid.GetGridCursorRow() < grid.GetNumberRows() &&
                                    grid.GetGridCursorCol() < grid.GetNumberCols();
        event.Skip(!movesOrSelects(event) || (hasCells && hasCurrentCell));
    });
}
