#include "Engine/Analysis/ScatterPlot.h"

#include "Engine/Analysis/ColourScales.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/LapPass.h"

namespace {

constexpr eRgb kUnknownBehaviourColour{160, 160, 160};
constexpr int kPlainColourIndex = eScatterPlot::kPaletteSize / 2;

/// Well beyond any sample, and small enough for a raw unit to be added.
constexpr double kFarthestRaw = 1e12;

/// Truncates, but not a whole value that has come back from the scaling a hair short.
double wholeRaw(double raw)
{
    constexpr double kRoundingSlack = 1e-5;
    return std::trunc(std::clamp(raw + std::copysign(kRoundingSlack, raw), -kFarthestRaw, kFarthestRaw));
}

std::array<eRgb, eScatterPlot::kPaletteSize> paletteOf(const eLogChannel& channel)
{
    std::array<eRgb, eScatterPlot::kPaletteSize> palette;
    for (int i = 0; i < eScatterPlot::kPaletteSize; ++i) {
        const double fraction = static_cast<double>(i) / eScatterPlot::kPaletteSize;
        palette[i] = bandedBehaviourColour(fraction, channel.colourBehaviour, kUnknownBehaviourColour);
    }
    return palette;
}

std::uint8_t colourIndexOf(const eScatterScale& scale, int raw)
{
    if (!scale.hasData)
        return kPlainColourIndex;
    const double index = (raw - scale.rawStart) * (eScatterPlot::kPaletteSize - 1) / (scale.rawEnd - scale.rawStart);
    return static_cast<std::uint8_t>(index);
}

void appendPoints(eScatterPlot& plot, const eScatterSettings& settings, eFrameRange frames, bool ofComparedLap)
{
    const eSampleBlocks blocks =
        keptFrameBlocks(frames, {settings.x.channel.id, settings.y.channel.id, settings.colour.channel.id});
    eBlockReader xReader(settings.x.channel.id);
    eBlockReader yReader(settings.y.channel.id);
    eBlockReader colourReader(settings.colour.channel.id);
    for (const eSampleBlock& block : blocks) {
        const std::span<const int> xs = xReader.read(block);
        const std::span<const int> ys = yReader.read(block);
        const std::span<const int> colours = colourReader.read(block);
        for (int i = 0; i < block.count; ++i) {
            const bool isWithinAxes = plot.x.contains(xs[i]) && plot.y.contains(ys[i]) &&
                                      (!plot.colour.hasData || plot.colour.contains(colours[i]));
            if (isWithinAxes)
                plot.points.push_back(
                    {block.tickOf(i), xs[i], ys[i], colourIndexOf(plot.colour, colours[i]), ofComparedLap});
        }
    }
}

}  // namespace

eScatterScale eScatterScale::of(const eScatterAxis& axis)
{
    const eChannelReader reader(axis.channel.id);
    const eValueRange range = axis.valueRange(true);
    eScatterScale scale{.rawStart = wholeRaw(range.minimum),
                        .rawEnd = wholeRaw(range.maximum),
                        .scaling = range.valid ? reader.channel().scaling() : eScaling(),
                        .hasData = reader.hasData()};
    if (scale.rawStart == scale.rawEnd)
        ++scale.rawEnd;
    if (scale.minimum() > scale.maximum())
        std::swap(scale.rawStart, scale.rawEnd);
    return scale;
}

std::optional<eScatterPoint> eScatterPlot::findNearestPoint(double xFraction, double yFraction, double aspect) const
{
    const auto squaredDistance = [&](const eScatterPoint& point) {
        const double across = x.fractionOf(point.x) - xFraction;
        const double up = (y.fractionOf(point.y) - yFraction) * aspect;
        return across * across + up * up;
    };
    if (points.empty())
        return std::nullopt;
    return *std::ranges::min_element(points, {}, squaredDistance);
}

eScatterPlot computeScatterPlot(const eScatterSettings& settings, const std::optional<eFrameRange>& selectionSteps)
{
    const eLapComparison comparison = eLapComparison::current();
    eScatterPlot plot{.x = eScatterScale::of(settings.x),
                      .y = eScatterScale::of(settings.y),
                      .colour = eScatterScale::of(settings.colour),
                      .palette = paletteOf(theLogMap.channel(settings.colour.channel.target())),
                      .comparesLaps = comparison.active};
    if (comparison.active) {
        const eFrameRange compared = selectedFramesOfLap(comparison.comparedLap, selectionSteps, comparison.lapOffset);
        appendPoints(plot, settings, compared, true);
        appendPoints(plot, settings, selectedFramesOfLap(comparison.baseLap, selectionSteps), false);
    } else {
        appendPoints(plot, settings, selectionSteps.value_or(kAllFrames), false);
    }
    return plot;
}

double graphPositionOf(const eScatterPoint& point)
{
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.active)
        return point.tick;
    const eLapPass pass(point.ofComparedLap ? eLapPassKind::ComparedLap : eLapPassKind::BaseLap, comparison, 0, 1);

    // A distance leads back to a tick on either side of it, so aim a little into the frame.
    return std::max(comparison.byDistance ? std::ceil(pass.xOf(point.tick + 1)) : pass.xOf(point.tick), 0.0);
}
