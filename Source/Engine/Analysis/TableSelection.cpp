#include "Engine/Analysis/TableSelection.h"

#include "Engine/Analysis/TableModel.h"
#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Numbers.h"

namespace {

constexpr std::uint32_t kBlockSignature = 0xFF128866;
constexpr int kBlockSide = 32;
constexpr double kBlockUnitsPerValue = 100;

eCellPosition lastCell(const eTableGrid& grid)
{
    return {std::max(grid.columnCount() - 1, 0), std::max(grid.rowCount() - 1, 0)};
}

eCellPosition nearestInside(eCellPosition cell, const eTableGrid& grid)
{
    const eCellPosition last = lastCell(grid);
    return {std::clamp(cell.column, 0, last.column), std::clamp(cell.row, 0, last.row)};
}

}  // namespace

void eTableSelection::moveTo(eCellPosition cell, bool extend, const eTableGrid& grid)
{
    if (nearestInside(cell, grid) != cell)
        return;
    current = cell;
    if (!extend)
        anchor = cell;
}

void eTableSelection::selectAll(const eTableGrid& grid)
{
    anchor = eCellPosition();
    current = lastCell(grid);
}

void eTableSelection::keepInside(const eTableGrid& grid)
{
    current = nearestInside(current, grid);
    if (anchor)
        anchor = nearestInside(*anchor, grid);
}

eCellBlock eTableSelection::block() const
{
    const eCellPosition other = anchor.value_or(current);
    return {std::min(current.column, other.column), std::max(current.column, other.column),
            std::min(current.row, other.row), std::max(current.row, other.row)};
}

wxString cellsAsText(const eTableGrid& grid, const eCellBlock& block)
{
    wxString text;
    for (int row = block.top; row >= block.bottom; --row) {
        for (int column = block.left; column <= block.right; ++column)
            text << grid.cellText(row, column) << '\t';
        text << "\r\n";
    }
    return text;
}

eBytes cellsAsPrivateBlock(const eTableGrid& grid, const eCellBlock& block)
{
    const int columns = std::min(block.right - block.left + 1, kBlockSide);
    const int rows = std::min(block.top - block.bottom + 1, kBlockSide);
    eBytes bytes;
    eByteWriter writer(bytes, std::endian::little);
    writer.u32(kBlockSignature).u32(columns).u32(rows);
    for (int i = 0; i < kBlockSide; ++i) {
        for (int j = 0; j < kBlockSide; ++j) {
            const wxString text = i < rows && j < columns ? grid.cellText(block.top - i, block.left + j) : wxString();
            writer.f32(static_cast<float>(std::round(stringToFiniteDouble(text, 0) * kBlockUnitsPerValue)));
        }
    }
    return bytes;
}
