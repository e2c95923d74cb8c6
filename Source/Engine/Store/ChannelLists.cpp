#include "Engine/Store/ChannelLists.h"

#include "Engine/Base/Trace.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/ChannelReader.h"

namespace {

bool isInternal(const eLogChannel& channel)
{
    return channel.groupName == "Debug" || channel.displayName == "None" || channel.name.StartsWith("placeholder") ||
           channel.name == "deleted" || channel.hidden;
}

/// A user channel without a name may have only the point between its prefix and its name left.
bool isProperName(const wxString& name)
{
    return !name.empty() && name != ".";
}

}  // namespace

bool hasListableData(eChannelId id)
{
    const eChannelReader reader(id);
    if (reader.channelId() != kNoChannel && reader.channelId() == theLogMap.cachedIds().timeSlip)
        return true;
    const eRawRange range = reader.rawRange();
    return reader.hasData() && range.minimum != range.maximum;
}

void listChannel(eChoiceItemList& list, eChannelId id, bool onlyWithData)
{
    const eLogChannel& channel = theLogMap.channel(id);
    if (id == kNoChannel || isInternal(channel))
        return;
    const wxString label = channelLongName(id);
    if (!isProperName(label) || (onlyWithData && !hasListableData(id)))
        return;
    list.add({label, static_cast<int>(id)});

    const eParamList* bits = channel.bitfieldList();
    if (!bits || isBitId(id) || channel.quantity() != kEnumerationQuantity)
        return;
    for (const eParamItem& item : bits->items) {
        if (isChannelBit(item.value))
            list.add({label + " " + item.name, static_cast<int>(makeBitId(channelSlot(id), item.value))});
    }
}

void listChannels(eChoiceItemList& list, int first, int end, bool onlyWithData)
{
    for (int slot = std::max(first, 0); slot < std::min(end, theLogMap.channelCount()); ++slot)
        listChannel(list, slot, onlyWithData);
    std::stable_sort(list.begin(), list.end(),
                     [](const eChoiceItem& a, const eChoiceItem& b) { return compareChoiceLabels(a, b) < 0; });
}

std::vector<wxString> getAllCustomChannelsIds()
{
    constexpr const char* kRule = "================================\n";
    debugTrace(kRule);
    debugTrace("getAllCustomChannelsIds\n");
    std::vector<wxString> names;
    for (int slot = 0; slot < theLogMap.channelCount(); ++slot) {
        if (isProperName(theDeviceEntries.at(theLogMap.channel(slot).deviceLink).fullName))
            names.push_back(channelLongName(slot, true));
    }
    debugTrace(kRule);
    return names;
}
