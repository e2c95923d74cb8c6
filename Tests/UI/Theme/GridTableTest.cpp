#include "UI/Theme/GridTable.h"

#include "Support/Gui/Windows.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(GridTable, AClickAfterTheTableShrankBelowTheCurrentCellSelectsTheClickedCell)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid", {}, {400, 300});
    auto* grid = new wxGrid(frame, wxID_ANY);
    guardSelectionKeys(*grid);
    replaceGridTable(*grid, new wxGridStringTable(5, 3));
    showAndWait(*frame);
    grid->SetGridCursor(4, 2);

    // Neither an empty grid nor one without a current cell has anything for the selection keys to start from.
    for (const int rows : {0, 2}) {
        replaceGridTable(*grid, new wxGridStringTable(rows, 2));
        EXPECT_EQ(grid->GetGridCursorRow(), -1);
        grid->GetGridWindow()->SetFocus();
        pressKeys("ctrl+space shift+space ctrl+shift+space");
        EXPECT_FALSE(grid->IsSelection());
    }
    clickAt(*grid->GetGridWindow(), grid->CellToRect(1, 1).GetTopLeft() + wxPoint(3, 3));
    EXPECT_EQ(grid->GetGridCursorCoords(), wxGridCellCoords(1, 1));
    delete frame;
}
