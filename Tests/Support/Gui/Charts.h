// Looks into the description of a chart.
#pragma once

#include "UI/Charts/Chart.h"

#include <string>

[[nodiscard]] inline std::vector<std::string> labelsOf(const eNumberAxis& axis)
{
    std::vector<std::string> labels(axis.tickCount());
    for (int step = 0; step < axis.tickCount(); ++step)
        labels[step] = axis.label(step).utf8_string();
    return labels;
}

[[nodiscard]] inline std::vector<std::string> legendOf(const eChart& chart)
{
    std::vector<std::string> texts;
    texts.reserve(chart.legend.size());
    for (const eLegendEntry& entry : chart.legend)
        texts.push_back(entry.text.utf8_string());
    return texts;
}
