#include "UI/Analysis/HistogramChart.h"

#include "Engine/Analysis/Histogram.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Graph/NiceStep.h"

namespace {

constexpr int kAxisMargin = 15;
constexpr int kLimitDecimals = 2;

/// Bins that are wider than this on average are labelled without decimals, where their edges are whole.
constexpr double kWholeLabelWidth = 1.4;

/// An edge can be an endless fraction; this is where its label stops, unless the bins are narrower.
constexpr int kMostEdgeDecimals = 2;

int decimalsFor(double magnitude)
{
    return std::abs(niceStep(magnitude, true).exponent) + 1;
}

wxString formatBinLabel(double value, const eHistogramBins& bins)
{
    const double width = bins.physicalWidth();
    const bool isWide = width >= 1 && (bins.physicalMax() - bins.physicalMin()) / bins.count > kWholeLabelWidth;
    const int decimals = isWide ? 0 : decimalsFor(width);
    return formatTickValue(value, width, decimals, std::max(decimals, kMostEdgeDecimals));
}

/// The end of the range, which leaves an empty last bin out; further where that would hide most of a bar.
double binAxisMaximum(const eHistogram& histogram)
{
    const eHistogramBins& bins = histogram.bins;
    const bool endsInBar = std::any_of(histogram.series.begin(), histogram.series.end(),
                                       [](const eHistogramSeries& series) { return series.counts.back() > 0; });
    const double end = bins.physicalEdge(bins.count);
    return endsInBar && bins.physicalMax() < end - bins.physicalWidth() / 2 ? end : bins.physicalMax();
}

/// Centred bars stand on the ticks, between two ticks without a label.
eNumberAxis setupBinAxis(const eHistogram& histogram, bool centred)
{
    const eHistogramBins& bins = histogram.bins;
    if (bins.count == 0)
        return {.maximum = 0, .fixedLabels = {{}}};

    const double width = bins.physicalWidth();
    eNumberAxis axis{.minimum = bins.physicalMin(), .maximum = binAxisMaximum(histogram), .fixedTickInterval = width};
    if (!centred) {
        for (int edge = 0; edge <= bins.count; ++edge)
            axis.fixedLabels.push_back(formatBinLabel(bins.physicalEdge(edge), bins));
        axis.marginAtMinimum = axis.marginAtMaximum = kAxisMargin;
        return axis;
    }

    axis.minimum -= width;
    axis.skipsLabels = histogram.bits.empty();
    axis.fixedLabels.resize(bins.count + 2);
    for (int bin = 0; bin < bins.count; ++bin) {
        axis.fixedLabels[bin + 1] = histogram.bits.empty() ? formatBinLabel(bins.physicalEdge(bin) + width / 2, bins)
                                                           : histogram.bits[bin].name;
    }
    return axis;
}

/// Common to all plots, with some room above the highest bar.
eNumberAxis setupCountAxis(const std::vector<eBarSeries>& allBars, bool normalize)
{
    double highest = 0;
    for (const eBarSeries& bars : allBars) {
        for (const double height : bars.heights)
            highest = std::max(highest, height);
    }
    double maximum = 1;
    if (highest > 0) {
        const double step = niceStep(highest, false).step;
        maximum = std::trunc(highest / step + 2) * step;
    }
    return {.maximum = normalize ? std::min(maximum, 100.0) : maximum,
            .decimals = maximum >= 1 ? 0 : decimalsFor(maximum),
            .title = normalize ? "Percent [%]" : "Time [s]",
            .marginAtMaximum = kAxisMargin};
}

std::vector<eLegendEntry> filterLegend(const eHistogramSettings& settings)
{
    std::vector<eLegendEntry> legend;
    if (settings.enableZMin)
        legend.push_back({settings.channelZ.name + " >= " + formatKeepingDecimals(settings.valueZMin, kLimitDecimals)});
    if (settings.enableZMax)
        legend.push_back({settings.channelZ.name + " < " + formatKeepingDecimals(settings.valueZMax, kLimitDecimals)});
    return legend;
}

}  // namespace

eChart buildHistogramChart(const eHistogram& histogram, const eHistogramSettings& settings, bool overlay)
{
    const eHistogramBins& bins = histogram.bins;
    const bool centred = settings.centeredBins || !histogram.bits.empty();
    std::vector<eBarSeries> allBars;
    for (const eHistogramSeries& series : histogram.series) {
        eBarSeries bars{
            bins.physicalMin(), bins.physicalWidth(), centred, {}, chartSeriesColour(allBars.size()), overlay};
        for (int bin = 0; bin < bins.count; ++bin)
            bars.heights.push_back(series.barHeight(bin, settings.normalize));
        allBars.push_back(std::move(bars));
    }

    const eChartPlot axes{setupBinAxis(histogram, centred), setupCountAxis(allBars, settings.normalize)};
    // The bins' axis has no title: only the chart's names the channel.
    eChart chart{.title = "Histogram of ",
                 .legend = filterLegend(settings),
                 .keepsTitle = true,
                 .titleName = settings.channelX.name};
    for (eBarSeries& bars : allBars) {
        if (chart.plots.empty() || !overlay)
            chart.plots.push_back(axes);
        chart.plots.back().bars.push_back(std::move(bars));
    }
    return chart;
}
