#include "Engine/Analysis/ScatterSettings.h"

#include <cmath>

eGraphAxis eScatterAxis::graphAxis() const
{
    eGraphAxis axis;
    if (channel.target() != kNoChannel)
        axis.channels.push_back({channel});
    axis.autoscale = autoscale;
    axis.min = min;
    axis.max = max;
    return axis;
}

eValueRange eScatterAxis::valueRange(bool toRaw) const
{
    eGraphAxis axis = graphAxis();
    const eValueRange limited = axis.valueRange(toRaw);
    axis.autoscale = true;
    eValueRange range = axis.valueRange(toRaw);
    if (min != eGraphAxis::kAutomaticMin && std::isfinite(limited.minimum))
        range.minimum = limited.minimum;
    if (max != eGraphAxis::kAutomaticMax && std::isfinite(limited.maximum))
        range.maximum = limited.maximum;
    return range;
}
