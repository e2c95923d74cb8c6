#include "Engine/Graph/LogGroupRows.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

#include <algorithm>

namespace {

wxString withoutPrefix(const wxString& text, const wxString& prefix)
{
    wxString rest;
    return text.StartsWith(prefix + " ", &rest) ? rest : text;
}

bool isEnumeration(const eLogChannel& channel)
{
    return channel.quantity() == kEnumerationQuantity;
}

std::vector<int> slotsOfGroup(const wxString& groupName)
{
    std::vector<int> slots;
    for (int slot = 0; slot < theLogMap.channelCount(); ++slot) {
        const eLogChannel& channel = theLogMap.channel(slot);
        if (!channel.hidden && channel.groupName == groupName && channel.hasName())
            slots.push_back(slot);
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](int a, int b) { return theLogMap.channel(a).sequence < theLogMap.channel(b).sequence; });
    return slots;
}

}  // namespace

wxString eLogGroupRow::valueText() const
{
    const std::optional<double> value = theLogStore.valueAtCursor(slot);
    if (!value)
        return "  ?";
    const eLogChannel& channel = theLogMap.channel(slot);
    if (!isEnumeration(channel))
        return channel.formatValue(*value);

    const int number = truncateToInt(*value);
    if (bit)
        return intToString(number >> *bit & 1);
    if (channel.bitfieldList())
        return hexadecimalSampleText(number, channel.sampleBytes(), channel.sampleBytes() == 1 ? 2 : 4);
    const eParamList* list = channel.paramList();
    return formatText("%s (%i)", list ? list->valueName(number) : wxString(kInvalidValueName), number);
}

std::vector<eLogGroupRow> collectGroupRows(const wxString& groupName, const wxString& title)
{
    std::vector<eLogGroupRow> rows;
    if (!theLogMap.findGroup(groupName))
        return rows;
    for (const int slot : slotsOfGroup(groupName)) {
        const wxString label = withoutPrefix(channelLongName(slot, true), title);
        rows.push_back({slot, std::nullopt, label});
        const eLogChannel& channel = theLogMap.channel(slot);
        if (!isEnumeration(channel) || !channel.bitfieldList())
            continue;
        for (const eParamItem& item : channel.bitfieldList()->items) {
            if (isChannelBit(item.value))
                rows.push_back({slot, item.value, label + " " + item.name});
        }
    }
    return rows;
}

std::vector<eLogGroupRow> collectCustomRows(std::span<const eChannelRef> channels)
{
    std::vector<eLogGroupRow> rows;
    for (const eChannelRef& channel : channels) {
        const int slot = channelSlot(channel.id);
        rows.push_back({channel.id < kChannelSlotCount ? slot : eLogGroupRow::kDeletedSlot, std::nullopt,
                        withoutPrefix(channel.displayName(), theLogMap.channel(slot).groupName)});
    }
    return rows;
}
