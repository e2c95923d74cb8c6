// Replacing the whole table of a grid, the cheap way to be rid of all its joined cells, renderers and sizes.
#pragma once

#include <wx/grid.h>

/// The grid takes `table` over. Its current cell goes, which it would otherwise keep even where the new table has no
/// such cell, and the next click into the grid would then fail.
void replaceGridTable(wxGrid& grid, wxGridTableBase* table,
                      wxGrid::wxGridSelectionModes selection = wxGrid::wxGridSelectCells);

/// Ctrl, Shift or both with Space select whole rows or columns from the current cell. Without cells or without a
/// current cell the toolkit fails on them, so there they do nothing.
void guardSelectionKeys(wxGrid& grid);
