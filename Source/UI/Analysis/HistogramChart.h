// Describes the chart of a histogram.
#pragma once

#include "UI/Charts/Chart.h"

struct eHistogram;
struct eHistogramSettings;

/// One plot for each series, or with `overlay` all series hatched in one.
[[nodiscard]] eChart buildHistogramChart(const eHistogram& histogram, const eHistogramSettings& settings, bool overlay);
