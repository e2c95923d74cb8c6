#include "Engine/Channels/ChannelNameIndex.h"

namespace {

std::wstring folded(const wxString& text)
{
    return text.Lower().ToStdWstring();
}

std::span<const int> slotsOf(const auto& table, const std::wstring& key)
{
    const auto found = table.find(key);
    return found == table.end() ? std::span<const int>() : found->second;
}

}  // namespace

template <typename Visitor>
void eChannelNameIndex::forEachList(const eLogChannel& channel, Visitor visit)
{
    if (channel.storageType == eStorageType::None && channel.isPlaceholder())
        return;
    visit(m_definedNames[channel.name.ToStdWstring()]);
    if (channel.deviceLink == kNoDeviceLink) {
        visit(m_names[folded(channel.name)]);
        visit(m_shortNames[folded(channel.shortName)]);
    } else if (const wxString& fullName = theDeviceEntries.at(channel.deviceLink).fullName; !fullName.empty()) {
        const std::wstring key = folded(fullName + channel.suffix);
        visit(m_names[key]);
        visit(m_shortNames[key]);
    }
}

eChannelNameIndex::eChannelNameIndex(std::span<const eLogChannel> channels)
{
    for (int slot = 0; slot < std::ssize(channels); ++slot)
        add(slot, channels[slot]);
}

void eChannelNameIndex::add(int slot, const eLogChannel& channel)
{
    forEachList(channel,
                [slot](std::vector<int>& slots) { slots.insert(std::ranges::lower_bound(slots, slot), slot); });
}

void eChannelNameIndex::remove(int slot, const eLogChannel& channel)
{
    forEachList(channel, [slot](std::vector<int>& slots) { std::erase(slots, slot); });
}

std::span<const int> eChannelNameIndex::slotsDefinedAs(const wxString& name) const
{
    return slotsOf(m_definedNames, name.ToStdWstring());
}

std::span<const int> eChannelNameIndex::slotsCalled(const wxString& text, bool useShortName) const
{
    return slotsOf(useShortName ? m_shortNames : m_names, folded(text));
}
