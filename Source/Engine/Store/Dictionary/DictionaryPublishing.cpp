#include "Engine/Store/Dictionary/DictionaryPublishing.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

namespace {

eParamList paramListOf(const eDictEnum& enumeration)
{
    using enum eDictType;
    const eDictType type = enumeration.type;
    eParamList list;
    list.name = enumeration.name;
    list.isBitfield = enumeration.isBitfield;
    list.baseType = storageTypeOf(type == U8 || type == S8 || type == S16 ? type : U16);
    for (const eDictEnumValue& item : enumeration.values)
        list.addItem(item.text, item.text, item.text, item.value);
    return list;
}

void describeScaling(eLogChannel& channel, const eDictEntry& entry)
{
    constexpr int kHexadecimalFormatCode = 7;
    constexpr std::uint32_t kCoordinateDivider = 1'000'000;  // such a channel lives far from zero

    const eScaling scaling{static_cast<double>(entry.mult), static_cast<double>(entry.div),
                           static_cast<double>(entry.ofs)};
    channel.setScaling(scaling.multiplier, scaling.divider, scaling.offset);
    channel.setRanges(scaling.toPhysical(static_cast<double>(entry.min)),
                      scaling.toPhysical(static_cast<double>(entry.max)));
    if (entry.mult == 1 && entry.div == 1 && entry.format == kHexadecimalFormatCode)
        channel.format = kHexadecimalFormat;
    if (entry.div >= kCoordinateDivider)
        channel.clearFixedRange();
}

eLogChannel descriptorOf(const eBaseBuffer& merged, const eDictGroup& group, const eDictEntry& entry)
{
    eLogChannel channel;
    channel.name = channel.shortName = entry.name;
    channel.displayName = entry.friendlyName;
    channel.suffix = entry.suffix;
    channel.longName = (entry.hasFriendlyName ? group.name + " " : merged.prefixOf(group)) + entry.friendlyName;

    if (entry.type == eDictType::Enum) {
        const eDictEnum& enumeration = merged.enums[entry.enumIndex];
        if (enumeration.isBitfield || !enumeration.values.empty())
            channel.setParamList(entry.enumIndex, enumeration.name);
    }
    channel.storageType = storageTypeOf(merged.entryType(entry));
    if (entry.isArray)
        channel.setArrayCount(static_cast<std::uint16_t>(entry.count));
    describeScaling(channel, entry);

    channel.deviceLink = entry.isLinked() ? static_cast<std::uint16_t>(entry.link) : kNoDeviceLink;
    channel.useDeviceScaling = entry.deviceScaled || merged.version20;
    if (const int list = channel.paramListIndex(); list >= 0)
        channel.setUnit({kEnumerationQuantity, static_cast<std::uint8_t>(list)});
    else
        channel.setUnitByText(merged.unitText(entry.unit));
    return channel;
}

}  // namespace

void rebuildLogMap(const eBaseBuffer& merged, const std::vector<eParamList>& extendedLists)
{
    theLogMap.clear();
    for (const eDictEnum& enumeration : merged.enums)
        theLogMap.addParamList(paramListOf(enumeration));
    for (const eParamList& list : extendedLists)
        theLogMap.addParamList(list);

    theDeviceEntries.setVersion20(merged.version20);
    for (const eDictGroup& group : merged.groups) {
        const int groupIndex = theLogMap.addGroup(eChannelGroup(group.name, merged.prefixOf(group)));
        for (const eDictEntry& entry : merged.entriesOf(group)) {
            eLogChannel channel = descriptorOf(merged, group, entry);
            channel.groupIndex = static_cast<std::uint16_t>(groupIndex);
            theLogMap.group(groupIndex).addChannel(std::move(channel));
        }
    }
    theLogMap.finishLoading();
}

eChannelMove::eChannelMove(const eIdRemap& slotMap) : m_slotMap(slotMap), m_settings(theLogMap.saveDisplaySettings())
{
    for (int slot = 0; slot < theLogMap.channelCount(); ++slot) {
        if (theLogMap.channel(slot).isLoggerChannel)
            m_loggerChannels.emplace_back(slot, theLogMap.channel(slot).name);
    }
}

/// They are not in the dictionary, but lie behind its channels and so move whenever it grows.
void eChannelMove::followLoggerChannels()
{
    for (int slot = 0; slot < kFirstMathSlot; ++slot) {
        const eLogChannel& channel = theLogMap.channel(slot);
        if (!channel.isLoggerChannel)
            continue;
        for (const auto& [oldSlot, name] : m_loggerChannels) {
            if (name == channel.name)
                m_slotMap[oldSlot] = static_cast<std::uint16_t>(slot);
        }
    }
}

void eChannelMove::finish()
{
    followLoggerChannels();
    eChannelTable before = theLogStore.saveChannelTable();
    eChannelTable after(before.size());
    for (int slot = 0; slot < kFirstMathSlot; ++slot) {
        const std::uint16_t target = m_slotMap[slot];
        if (target == kUnmappedId)
            continue;
        after[target] = std::move(before[slot]);
        theLogMap.channel(target).setDisplaySettings(m_settings[slot]);
    }
    std::move(before.begin() + kFirstMathSlot, before.end(), after.begin() + kFirstMathSlot);
    theLogStore.restoreChannelTable(std::move(after));
}
