#include "Engine/Graph/GraphAxis.h"

#include "Engine/Channels/LogChannel.h"

namespace {

/// The largest `measure` of the descriptors of the axis's channels, and at least `least`.
template <typename Measure>
double largestOf(const eGraphAxis& axis, double least, Measure measure)
{
    for (const eGraphChannel& channel : axis.channels) {
        if (const eLogChannel* descriptor = channel.descriptor())
            least = std::max<double>(least, measure(*descriptor));
    }
    return least;
}

void takeFixedLimits(eValueRange& range, const eGraphAxis& axis, const eLogChannel& channel, bool toRaw)
{
    // A range fixed by hand or by a fit keeps the resolution of its channels: with a divider of 1, a scale of 13.6 to
    // 13.9 V would look for whole numbers and show none.
    range.divider = std::max(axis.scale, axis.maxDivider());
    range.minimum = axis.min == eGraphAxis::kAutomaticMin ? axis.minDisplayMin() : axis.min;
    range.maximum = axis.max == eGraphAxis::kAutomaticMax ? axis.maxDisplayMax() : axis.max;
    if (toRaw) {
        // Single precision keeps 0.29 x 100 from falling just short of 29, which callers would truncate.
        range.minimum = static_cast<float>(channel.scaling().toRaw(range.minimum));
        range.maximum = static_cast<float>(channel.scaling().toRaw(range.maximum));
    }
}

void widen(eValueRange& range, const eValueRange& other)
{
    range.minimum = std::min(range.minimum, other.minimum);
    range.maximum = std::max(range.maximum, other.maximum);
    range.divider = std::max(range.divider, other.divider);
}

}  // namespace

eValueRange eGraphAxis::valueRange(bool toRaw) const
{
    eValueRange result;
    for (const eGraphChannel& channel : channels) {
        const eValueRange range = channel.valueRange(toRaw);
        if (!range.valid)
            continue;
        if (result.valid) {
            if (autoscale)
                widen(result, range);
            result.keepCommonKind(range);
        } else {
            result = range;
            if (!autoscale)
                takeFixedLimits(result, *this, *channel.descriptor(), toRaw);
        }
    }
    return result;
}

double eGraphAxis::maxDivider() const
{
    return channels.empty() ? 1 : largestOf(*this, kAutomaticMin, [](const eLogChannel& c) { return c.divider(); });
}

double eGraphAxis::maxDisplayMax() const
{
    return channels.empty() ? 0 : largestOf(*this, kAutomaticMin, [](const eLogChannel& c) { return c.rangeMax; });
}

double eGraphAxis::minDisplayMin() const
{
    return channels.empty() ? 0 : -largestOf(*this, -kAutomaticMax, [](const eLogChannel& c) { return -c.rangeMin; });
}

void eGraphAxis::resolveChannels()
{
    for (eGraphChannel& channel : channels)
        channel.ref.resolve();
}

void eGraphAxis::resolveChannelsByName()
{
    for (eGraphChannel& channel : channels)
        channel.ref.resolveByName();
}
