#include "Engine/Channels/ChannelGroup.h"

#include "Engine/Base/Palette.h"

namespace {

int slotsTaken(const eLogChannel& channel)
{
    return channel.isEmptyArray ? 0 : std::max<int>(channel.arrayCount, 1) * channel.slotWidth();
}

}  // namespace

void eChannelByteCounters::add(const eChannelByteCounters& other)
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i] += other.m_slots[i];
}

void eChannelByteCounters::addChannel(const eLogChannel& channel)
{
    m_slots[static_cast<int>(channel.sizeClass())] += slotsTaken(channel);
}

eChannelGroup::eChannelGroup(const wxString& groupName, const wxString& namePrefix, unsigned groupOrder, int groupId,
                             bool atEnd)
    : name(groupName), prefix(namePrefix), order(groupOrder), id(groupId), appendAtEnd(atEnd)
{
    setIcon(categoryIconName(name));
}

void eChannelGroup::addChannel(eLogChannel channel)
{
    channel.groupName = name;
    byteCounts.addChannel(channel);
    channels.push_back(std::move(channel));
}

void eChannelGroup::addNewChannel(const wxString& displayName, const wxString& channelName, const wxString& unitText,
                                  const wxString& typeText, std::uint16_t multiplier, std::uint16_t divider,
                                  int decimals, bool defaultRange)
{
    eLogChannel channel;
    channel.init(displayName, channelName, unitText, typeText, multiplier, divider, decimals, defaultRange);
    addChannel(std::move(channel));
}

void eChannelGroup::removeChannel(const wxString& channelName)
{
    const auto found = std::ranges::find(channels, channelName, &eLogChannel::name);
    if (found == channels.end())
        return;
    channels.erase(found);
    byteCounts.clear();
    for (const eLogChannel& channel : channels)
        byteCounts.addChannel(channel);
}

eGroupIcon eChannelGroup::icon(int colourIndex) const
{
    if (swatchIconName.empty())
        return {iconName, eGroupIcon::kPlain};
    return {swatchIconName, colourIndex >= 0 && colourIndex < theGraphPalette.size() ? colourIndex : 0};
}

wxString categoryIconName(const wxString& groupName)
{
    wxString name = groupName.Lower();
    for (const char* separator : {"/", " ", "."})
        name.Replace(separator, "_");
    return "category_" + name;
}
