// The table builder's numbers: one channel's samples, sorted into a grid by the values of two others.
#pragma once

#include "Engine/Analysis/ColourScales.h"
#include "Engine/Analysis/TableAxis.h"

#include <optional>

/// What the cells' colours follow.
enum class eFormatBasis { Value = 0, Variance = 1, Count = 2 };

/// What the cells' texts show.
enum class eTableStatistic { Mean, Variance, Count, Max, Min, Range };

struct eTableChannelSettings {
    eChannelRef channel;
    int parameter = 2;  ///< only stored in layouts
    eFormatBasis formatBasis = eFormatBasis::Value;
    eGradient gradient = eGradient::None;
    int minimalSamples = 0;  ///< a cell needs more than this to show anything but its count
    bool discardBelow = false;
    double belowValue = 0;
    bool discardAbove = false;
    double aboveValue = 100;
};

struct eTableCell {
    wxString text;
    std::optional<eRgb> shade;  ///< none for the plain background
};

/// Row 0 and column 0 belong to the first breakpoints.
struct eTableGrid {
    std::vector<wxString> rowLabels;
    std::vector<wxString> columnLabels;
    std::vector<eTableCell> cells;  ///< row by row

    [[nodiscard]] int rowCount() const { return static_cast<int>(rowLabels.size()); }
    [[nodiscard]] int columnCount() const { return static_cast<int>(columnLabels.size()); }
    [[nodiscard]] const eTableCell& cell(int row, int column) const { return cells[row * columnCount() + column]; }

    /// Empty outside the grid.
    [[nodiscard]] wxString cellText(int row, int column) const;
};

/// Reads every frame that is not excluded and in which the channels have values. An axis without any data has one
/// unlabelled row or column, which takes all samples.
[[nodiscard]] eTableGrid buildTable(const eTableChannelSettings& settings, const eTableAxes& axes,
                                    eTableStatistic statistic);

/// A place on both axes, as `eTableAxis::fractionOf` gives it; -1 on an axis without a value.
struct eTableFractions {
    double x = -1;
    double y = -1;

    bool operator==(const eTableFractions&) const = default;
};

[[nodiscard]] eTableFractions cursorFractions(const eTableAxes& axes, int tick);
