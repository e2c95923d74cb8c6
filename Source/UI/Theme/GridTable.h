// Replacing the whole table of a grid, the cheap way to be rid of all its joined cells, renderers and sizes.
#pragma once

#include <wx/grid.h>

/// The grid takes `table` over, with its first cell as the current one. The toolkit would otherwise keep the old
/// current cell even where the new table has no such cell, and the next click or key would fail on it.
void replaceGridTable(wxGrid& grid, wxGridTableBase* table,
                      wxGrid::wxGridSelectionModes selection = wxGrid::wxGridSelectCells);

/// The toolkit's keys that move the current cell or select from it fail in a grid without cells or without a current
/// cell, so there they do nothing.
void guardGridKeys(wxGrid& grid);
