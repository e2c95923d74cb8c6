// The contents of the section-times table: a row for each section of the track and a column for each lap.
#pragma once

#include "Engine/Analysis/ColourScales.h"
#include "Engine/Analysis/SectionStatistics.h"
#include "Engine/Store/ChannelRef.h"

#include <optional>
#include <vector>

struct eSectionTimesSettings {
    eChannelRef channel;  ///< summarised in the cells unless they show times
    eSummaryParameter parameter = eSummaryParameter::Min;
    bool isTime = true;
    eGradient gradient = eGradient::None;
};

/// What the rows above the total are.
enum class eSectionLayout { Segments, Sectors, Drag, LapOnly };

enum class eSectionCellStyle {
    Plain,
    SectionBest,  ///< the lap that gave the section to the virtual best
    VirtualBest,
    Total,
    BestLapTotal,
    VirtualBestTotal,
    RollingBestTotal,
    Excluded,
};

struct eSectionCell {
    wxString text;
    eSectionCellStyle style = eSectionCellStyle::Plain;
    std::optional<eRgb> shade;  ///< the background of a plain cell, where it has one
    bool markBestLap = false;
    bool markRollingBest = false;
};

enum class eSectionColumnKind {
    Strip,  ///< the sections' colours on the track
    Lap,
    HiddenRun,  ///< a drag run that reached no distance
    Separator,  ///< between two logs
    Summary,
};

struct eSectionColumn {
    eSectionColumnKind kind = eSectionColumnKind::Lap;
    wxString label;
    std::optional<int> lap;  ///< its own; for a separator, the last before it
    std::vector<eSectionCell> cells;
};

struct eSectionTable {
    eSectionLayout layout = eSectionLayout::LapOnly;
    std::vector<wxString> rowLabels;      ///< the last is the total
    std::vector<eSectionColumn> columns;  ///< none without laps

    /// None for the strip, the separators and the summaries.
    [[nodiscard]] std::optional<int> lapOfColumn(int column) const;
};

[[nodiscard]] eSectionTable buildSectionTable(const eSectionTimesSettings& settings, bool showSectors);
