#include "Engine/Analysis/HistogramBins.h"

#include "Engine/Analysis/HistogramSettings.h"
#include "Engine/Graph/NiceStep.h"

namespace {

/// Devices give their multipliers as floats, so a quotient that is meant to be whole misses by about 1e-7 of itself.
double snapped(double value)
{
    constexpr double kFloatError = 1e-6;
    constexpr double kLargestError = 1e-3;
    const double whole = std::round(value);
    return std::abs(value - whole) <= std::min(kFloatError * std::abs(value), kLargestError) ? whole : value;
}

void divideByCount(eHistogramBins& bins, int count)
{
    bins.count = std::min(count, eHistogramBins::kMaxCount);
    bins.width = (bins.range.span() + 1) / bins.count;
}

/// The maximum gets a bin of its own when it lies on an edge.
void divideByWidth(eHistogramBins& bins, double physicalWidth)
{
    bins.width = snapped(physicalWidth / bins.scale.physicalPerRaw());
    const double wholeBins = snapped(bins.range.span() / bins.width);
    if (wholeBins < eHistogramBins::kMaxCount && std::isfinite(bins.width))
        bins.count = truncateToInt(wholeBins) + 1;
    else
        divideByCount(bins, eHistogramBins::kMaxCount);
}

}  // namespace

eRisingScale::eRisingScale(eScaling channelScaling) : scaling(channelScaling), direction(physicalPerRaw() < 0 ? -1 : 1)
{
    scaling.multiplier *= direction;
}

eHistogramBins autoscaleBins(const eRisingScale& scale, eRisingRange data)
{
    if (data.isEmpty())
        return {.scale = scale, .range = {0, 0}};
    eHistogramBins bins{.scale = scale, .range = data, .count = 1};
    if (data.span() == 0)
        return bins;

    const double width = niceStep(snapped(data.span() * scale.physicalPerRaw()), true).step;
    const double first = std::trunc(snapped(bins.physicalMin() / width)) - (bins.physicalMin() < 0 ? 1 : 0);
    const double last = std::trunc(snapped(bins.physicalMax() / width) + 1);
    bins.range.include({scale.fromPhysical(first * width), scale.fromPhysical(last * width)});
    divideByWidth(bins, width);
    return bins;
}

eHistogramBins buildBins(const eHistogramSettings& settings, const eRisingScale& scale, eRisingRange data)
{
    eHistogramBins bins = autoscaleBins(scale, data);
    const bool isUsable = settings.widthSelect ? settings.binWidth > 0 : settings.binCount > 0;
    if (settings.autoscaleBins || !isUsable || data.isEmpty())
        return bins;

    if (!settings.autoscaleXAxis && settings.valueXMin < settings.valueXMax)
        bins.range = {scale.fromPhysical(settings.valueXMin), scale.fromPhysical(settings.valueXMax)};
    if (settings.widthSelect)
        divideByWidth(bins, settings.binWidth);
    else
        divideByCount(bins, bins.range.span() > 0 ? settings.binCount : 1);
    return bins;
}
