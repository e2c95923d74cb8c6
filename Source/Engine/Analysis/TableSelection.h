// The chosen cells of the table builder, and the forms in which they are copied.
#pragma once

#include "Engine/Base/Bytes.h"

#include <optional>

#include <wx/string.h>

struct eTableGrid;

struct eCellPosition {
    int column = 0;
    int row = 0;

    bool operator==(const eCellPosition&) const = default;
};

/// Rows run upwards, so `top` is not below `bottom`. All four belong to the block.
struct eCellBlock {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;

    bool operator==(const eCellBlock&) const = default;
};

struct eTableSelection {
    eCellPosition current;
    std::optional<eCellPosition> anchor;  ///< the other corner; without one nothing is selected

    /// The anchor follows unless `extend`. A cell outside the grid changes nothing.
    void moveTo(eCellPosition cell, bool extend, const eTableGrid& grid);
    void selectAll(const eTableGrid& grid);
    void keepInside(const eTableGrid& grid);

    /// Without an anchor, the current cell.
    [[nodiscard]] eCellBlock block() const;

    bool operator==(const eTableSelection&) const = default;
};

/// From the top row down. A tab follows every cell, and CR LF every row.
[[nodiscard]] wxString cellsAsText(const eTableGrid& grid, const eCellBlock& block);

/// The private clipboard format: a signature, the size, then 32 x 32 floats that count hundredths.
[[nodiscard]] eBytes cellsAsPrivateBlock(const eTableGrid& grid, const eCellBlock& block);
