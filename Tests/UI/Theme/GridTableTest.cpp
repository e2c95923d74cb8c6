#include "UI/Theme/GridTable.h"

#include "Support/Gui/Windows.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(GridTable, AReplacedTableStartsAtItsFirstCellAndKeysAndClicksFindNoStaleOne)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid", {}, {400, 300});
    auto* grid = new wxGrid(frame, wxID_ANY);
    guardGridKeys(*grid);
    showAndWait(*frame);
    grid->GetGridWindow()->SetFocus();

    // The current cell lies beyond each new table.
    for (const auto& [rows, current] : {std::pair{0, wxGridCellCoords(-1, -1)}, {2, wxGridCellCoords(0, 0)}}) {
        replaceGridTable(*grid, new wxGridStringTable(5, 3));
        grid->SetGridCursor(4, 2);
        replaceGridTable(*grid, new wxGridStringTable(rows, 2));
        EXPECT_EQ(grid->GetGridCursorCoords(), current) << rows;
        pressKeys("ctrl+Right ctrl+Down End Down ctrl+space shift+space ctrl+shift+space");
    }
    clickAt(*grid->GetGridWindow(), grid->CellToRect(1, 1).GetTopLeft() + wxPoint(3, 3));
    EXPECT_EQ(grid->GetGridCursorCoords(), wxGridCellCoords(1, 1));
    delete frame;
}
