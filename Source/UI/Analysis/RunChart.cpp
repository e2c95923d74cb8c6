#include "UI/Analysis/RunChart.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/LapTimeText.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"

namespace {

constexpr int kLapAxisMargin = 15;
constexpr int kMinorIntervals = 10;

/// The value axis reaches 2 % beyond the values.
constexpr double kOutwards = 1.02;
constexpr double kInwards = 0.98;

eNumberAxis setupValueAxis(const eLapValues& values, bool isTime, bool relative)
{
    const double best = values.best;
    const double worst = values.worst > best ? values.worst : best + 1;
    eNumberAxis axis{.timeLabels = isTime, .minorIntervals = kMinorIntervals};
    if (relative) {
        axis.maximum = 1 + std::trunc(kOutwards * (worst - best));
    } else {
        axis.minimum = std::floor(best * (best < 0 ? kOutwards : kInwards));
        axis.maximum = std::ceil(worst * (worst < 0 ? kInwards : kOutwards));
    }
    return axis;
}

eNumberAxis setupLapAxis(bool compare)
{
    eNumberAxis axis{
        .fixedTickInterval = 1, .decimals = 0, .marginAtMinimum = kLapAxisMargin, .marginAtMaximum = kLapAxisMargin};
    if (compare) {
        axis.minimum = std::numeric_limits<double>::max();
        axis.maximum = std::numeric_limits<double>::lowest();
        for (int file = 0; file < theLapTable.fileCount(); ++file) {
            const double before = theLapTable.span(file).firstLapNumber;
            axis.minimum = std::min(axis.minimum, before + 1);
            axis.maximum = std::max(axis.maximum, before + theLapTable.lapCount(file));
        }
        return axis;
    }

    axis.minimum = 1;
    axis.maximum = theLapTable.totalLaps();
    for (int lap = 0; lap < theLapTable.totalLaps(); ++lap)
        axis.fixedLabels.push_back(theLapTable.lapLabel(lap));
    return axis;
}

wxString chartTitle(const eRunChartSettings& settings, const eRunChartMode& mode)
{
    wxString title = mode.relative ? "Relative " : "";
    if (mode.focusedSector >= 0)
        title += "Sector " + intToString(mode.focusedSector + 1) + " ";
    if (settings.isTime)
        title += mode.focusedSector >= 0 ? "Time" : "Lap Time";
    else
        title += summaryParameterNames()[static_cast<int>(settings.parameter)] + " " + settings.channel.displayName();
    return title + " vs Lap Number";
}

}  // namespace

eChart buildRunChart(const eLapValues& values, const eRunChartSettings& settings, const eRunChartMode& mode)
{
    if (values.isEmpty())
        return {};
    eChart chart{.title = chartTitle(settings, mode), .legendPlace = eLegendPlace::BelowTitle};
    eChartPlot plot{setupLapAxis(mode.compare), setupValueAxis(values, settings.isTime, mode.relative)};
    for (std::size_t file = 0; file < values.series.size(); ++file) {
        eLineSeries line{.colour = chartSeriesColour(file)};
        for (const eLapValue& lap : values.series[file])
            line.points.emplace_back(lap.position, lap.value);
        chart.legend.push_back({theLogStore.loadedFiles[file].fileName(), line.colour});
        plot.lines.push_back(std::move(line));
    }
    if (settings.isTime)
        chart.legend.push_back({"Best Time = " + formatLapTimeMs(roundToInt(values.best * 1000))});
    if (mode.focusedSector >= 0)
        plot.frameColour = eReferenceTrack::paletteColour(mode.focusedSector);
    chart.plots.push_back(std::move(plot));
    return chart;
}

std::vector<wxString> summaryParameterNames()
{
    return {"Min", "Max", "Average"};
}
