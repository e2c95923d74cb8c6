#include "Engine/Analysis/ChannelValueText.h"

#include "Engine/Analysis/KeptSamples.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/GraphChannel.h"

std::optional<int> rawValueOfChannel(eChannelId id, std::optional<int> tick)
{
    eChannelReader reader(id);
    if (!tick || !reader.hasData() || *tick < firstOwnTick(reader, *tick))
        return std::nullopt;
    return reader.valueAtTick(*tick);
}

wxString channelValueText(const eChannelRef& channel, std::optional<int> raw)
{
    if (!raw)
        return kNoValueText;
    const eChannelId id = channel.target();
    const eLogChannel& descriptor = theLogMap.channel(id);
    if (isBitId(id) || !descriptor.bitfieldList())
        return descriptor.formatRaw(*raw);
    return hexadecimalSampleText(*raw, descriptor.sampleBytes(), descriptor.sampleBytes() == 1 ? 2 : 4);
}

wxString formatChannelValueAtCursor(const eChannelRef& channel, std::optional<int> tick)
{
    return channelValueText(channel, rawValueOfChannel(channel.id, tick));
}

wxString bracketedUnitText(const eChannelRef& channel)
{
    const wxString unit = eGraphChannel{channel}.unitText();
    return unit.empty() ? unit : "[" + unit + "]";
}
