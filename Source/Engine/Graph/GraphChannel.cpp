#include "Engine/Graph/GraphChannel.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

namespace {

/// The share of the range that is left free above the highest sample.
constexpr int kHeadroomDivisor = 8;

struct eLimits {
    double low = 0;
    double high = 0;
};

/// A channel of whole numbers gets a whole headroom.
double headroomAbove(double low, double top, double divider)
{
    if (divider == 1)
        return std::trunc(std::trunc(top - std::trunc(low)) / kHeadroomDivisor);
    return (top - low) / kHeadroomDivisor;
}

eLimits limitsOf(const eLogChannel& channel, eChannelId id)
{
    const eLogChannelData* data = theLogStore.samplesOf(id);
    if (!data)
        return {channel.gaugeMin, channel.gaugeMax};
    if (isBitId(id))
        return {0, 1};
    const eRawRange raw = data->range();
    if (raw.isEmpty())
        return {channel.fixedMin, channel.fixedMax};

    // A negative multiplier turns the raw extremes round.
    const double atMinimum = channel.rawToPhysical(raw.minimum);
    const double atMaximum = channel.rawToPhysical(raw.maximum);
    const double low = std::min<double>({channel.fixedMin, atMinimum, atMaximum});
    const double top = std::max(atMinimum, atMaximum);
    return {low, std::max<double>(channel.fixedMax, top + headroomAbove(low, top, channel.divider()))};
}

}  // namespace

void eValueRange::keepCommonKind(const eValueRange& other)
{
    if (list != other.list || isEnum != other.isEnum) {
        list = nullptr;
        isEnum = false;
    }
    isArray = isArray && other.isArray;
    isBitfield = isBitfield && other.isBitfield;
}

const eLogChannel* eGraphChannel::descriptor() const
{
    const eChannelId id = ref.target();
    return id == kNoChannel ? nullptr : &theLogMap.channel(id);
}

wxString eGraphChannel::unitText() const
{
    const eLogChannel* channel = descriptor();
    return channel ? channel->unit().name : wxString();
}

eValueRange eGraphChannel::valueRange(bool rawUnits) const
{
    const eLogChannel* channel = descriptor();
    if (!channel)
        return {};

    eLimits limits = limitsOf(*channel, ref.target());
    if (limits.low > limits.high)
        limits = {0, 1};
    else if (limits.low == limits.high)
        limits.high += 1;
    if (rawUnits)
        limits = {channel->scaling().toRaw(limits.low), channel->scaling().toRaw(limits.high)};

    const eParamList* list = isBitId(ref.target()) ? nullptr : channel->paramList();
    return {.valid = true,
            .isEnum = list && !list->isBitfield,
            .isBitfield = list && list->isBitfield,
            .isArray = channel->rawType() == eStorageType::U8x16,
            .list = list,
            .divider = channel->divider(),
            .minimum = limits.low,
            .maximum = limits.high};
}
