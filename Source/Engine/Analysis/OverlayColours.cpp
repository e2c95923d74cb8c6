#include "Engine/Analysis/OverlayColours.h"

#include "Engine/Analysis/ColourScales.h"
#include "Engine/Analysis/OverlaySettings.h"
#include "Engine/Graph/NiceStep.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"

eRgb eOverlayColours::colourForValue(int raw) const
{
    if (isEmpty())
        return kNoValueColour;
    const double lowest = rawMin;
    return bandedBehaviourColour((raw - lowest) / (rawMax - lowest), behaviour, kNoValueColour);
}

eOverlayColours computeColourRange(eChannelReader& reader, const eOverlayLaps& laps)
{
    if (!reader.hasData())
        return {};
    eRawRange range;
    const auto includeLap = [&](const eLogLap& lap) {
        for (int frame = lap.startTick / kTicksPerFrame; frame < lap.endTick / kTicksPerFrame; ++frame) {
            const int raw = reader.valueAtFrame(frame);
            range.include({raw, raw});
        }
    };
    includeLap(theLogStore.laps[laps.base]);
    if (laps.compared)
        includeLap(theLogStore.laps[*laps.compared]);
    if (range.isEmpty())
        return {};

    const eLogChannel& channel = reader.channel();
    if (channel.colourBehaviour == eColourBehaviour::Symmetrical) {
        const int reach = std::max(range.maximum, clampToInt(-std::int64_t{range.minimum}));
        range = {-reach, reach};
    }
    return {range.minimum, range.maximum, channel.scaling(), channel.colourBehaviour};
}

eOverlayColours widenColourRange(eOverlayColours colours)
{
    if (colours.isEmpty())
        return colours;

    // A negative multiplier exchanges the ends, both ways.
    const eScaling scaling = colours.scaling;
    const auto [low, high] = std::minmax({scaling.toPhysical(colours.rawMin), scaling.toPhysical(colours.rawMax)});
    const double step = niceStep(high - low, true).step;
    const double firstStep = std::trunc(low / step) - (low < 0 ? 1 : 0);
    const double lastStep = std::trunc(high / step + 1);
    std::tie(colours.rawMin, colours.rawMax) =
        std::minmax({roundToInt(scaling.toRaw(firstStep * step)), roundToInt(scaling.toRaw(lastStep * step))});
    return colours;
}
