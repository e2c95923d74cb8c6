// Describes the chart of one value for each lap.
#pragma once

#include "Engine/Analysis/LapValues.h"
#include "UI/Charts/Chart.h"

/// For values that were computed from the present laps. Without any value, the chart has no plot.
[[nodiscard]] eChart buildRunChart(const eLapValues& values, const eRunChartSettings& settings,
                                   const eRunChartMode& mode);

/// "Min", "Max" and "Average", in the order of `eSummaryParameter`.
[[nodiscard]] std::vector<wxString> summaryParameterNames();
