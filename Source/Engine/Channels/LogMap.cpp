// The registry's contents and lookups. LogMapTable.cpp lays the table out, DeviceDescription.cpp reads log.xml,
// and ColourBehaviourMap.cpp applies the default colours.
#include "Engine/Channels/LogMap.h"

#include "Engine/Base/Trace.h"
#include "Engine/Channels/ChannelNameIndex.h"

#include <array>
#include <utility>

eLogMap theLogMap;

namespace {

constexpr unsigned kComputedGroupOrder = 5;
constexpr int kComputedGroupId = 4;
constexpr std::uint16_t kComputedDivider = 1000;

}  // namespace

eLogMap::eLogMap() = default;
eLogMap::~eLogMap() = default;

void eLogMap::clear()
{
    savePendingChannelSettings();
    if (channelCount() == kChannelSlotCount)
        theMathChannelSource().saveDisplaySettings();
    discardContents();
}

void eLogMap::reset()
{
    discardContents();
    m_end8 = m_endArray = m_end32 = kInitialBlockEnd;
    m_cachedIds = {};
}

void eLogMap::retireTable()
{
    if (!m_channels.empty())
        m_retiredTable = std::exchange(m_channels, {});
    m_nameIndex.reset();
}

void eLogMap::discardContents()
{
    retireTable();
    m_blank = {};
    m_groups.clear();
    m_groupOrder.clear();
    m_paramLists.clear();
    m_counters.clear();
    m_headerVariables.clear();
    m_presets.clear();
}

int eLogMap::addGroup(eChannelGroup group)
{
    const auto place =
        group.appendAtEnd ? m_groups.end() : std::ranges::find(m_groups, true, &eChannelGroup::appendAtEnd);
    const int position = static_cast<int>(place - m_groups.begin());
    m_groups.insert(place, std::move(group));
    for (eLogChannel& laidOut : m_channels) {
        if (laidOut.groupIndex != kNoGroup && laidOut.groupIndex >= position)
            ++laidOut.groupIndex;
    }
    return position;
}

void eLogMap::addStandardChannels()
{
    debugTrace(" *** theLogMap.addStandardChannels()\n");
    eChannelGroup standard;
    standard.iconName = kOtherCategoryIcon;
    standard.swatchIconName.clear();
    constexpr std::array<const char*, kStandardChannelCount> kNames{"zero", "one", "undefined", "deleted"};
    for (const char* name : kNames)
        standard.addNewChannel(name, name, {}, "bool", 1, 1, 0, false);
    addGroup(std::move(standard));
}

int eLogMap::addParamList(eParamList list)
{
    m_paramLists.push_back(std::move(list));
    return static_cast<int>(m_paramLists.size()) - 1;
}

void eLogMap::truncateParamLists(std::size_t count)
{
    m_paramLists.resize(std::min(count, m_paramLists.size()));
}

void eLogMap::setChannel(int slot, eLogChannel replacement)
{
    if (slot < 0 || slot >= channelCount())
        return;
    if (m_nameIndex && m_nameIndex->isCurrent()) {
        m_nameIndex->remove(slot, m_channels[slot]);
        m_nameIndex->add(slot, replacement);
    }
    m_channels[slot] = std::move(replacement);
}

const eChannelNameIndex& eLogMap::nameIndex() const
{
    if (!m_nameIndex || !m_nameIndex->isCurrent())
        m_nameIndex = std::make_unique<eChannelNameIndex>(m_channels);
    return *m_nameIndex;
}

eChannelId eLogMap::findChannelIndex(const wxString& name) const
{
    const std::span<const int> slots = nameIndex().slotsDefinedAs(name);
    return slots.empty() ? kNoChannel : slots.front();
}

eLogChannel* eLogMap::findChannel(const wxString& name)
{
    const eChannelId id = findChannelIndex(name);
    return id == kNoChannel ? nullptr : &m_channels[id];
}

int eLogMap::findFreeSlot(int first, int end) const
{
    for (int slot = first; slot < std::min(end, channelCount()); ++slot) {
        if (m_channels[slot].isPlaceholder())
            return slot;
    }
    return -1;
}

int eLogMap::findFreeMathSlot() const
{
    return findFreeSlot(kFirstMathSlot, kFirstCameraSlot);
}

int eLogMap::findFreeGoProSlot() const
{
    return findFreeSlot(kFirstCameraSlot, kChannelSlotCount);
}

int eLogMap::ensureComputedGroup(bool isCamera)
{
    const wxString name = isCamera ? kCameraGroupName : kMathGroupName;
    const int existing = groupIndex(name);
    if (existing >= 0)
        return existing;
    return addGroup(eChannelGroup(name, isCamera ? "gp" : "m", kComputedGroupOrder, kComputedGroupId));
}

void eLogMap::setComputedChannel(const eComputedChannel& record, const eChannelDisplaySettings& settings, bool isCamera)
{
    if (record.slot < kFirstMathSlot || record.slot >= channelCount())
        return;
    freeSlot(record.slot);
    const int index = ensureComputedGroup(isCamera);
    eChannelGroup& owner = m_groups[index];

    eLogChannel computed;
    computed.init(owner.name + " " + record.name, owner.name + "." + record.name, record.unit, "s32", 1,
                  kComputedDivider, 0, true);
    computed.setDisplaySettings(settings);
    computed.redline = 0.0F;
    computed.groupName = owner.name;
    computed.groupIndex = static_cast<std::uint16_t>(index);
    owner.addChannel(computed);
    setChannel(record.slot, std::move(computed));
}

void eLogMap::freeSlot(int slot)
{
    if (slot < kFirstMathSlot || slot >= channelCount())
        return;
    const eLogChannel& old = m_channels[slot];
    if (old.groupIndex < m_groups.size())
        m_groups[old.groupIndex].removeChannel(old.name);
    setChannel(slot, eLogChannel::placeholder(slot));
}

void eLogMap::addMathChannels()
{
    ensureComputedGroup(false);
    for (const eComputedChannel& record : theMathChannelSource().computedChannels())
        setComputedChannel(record, {}, false);
}

void eLogMap::addGoProGroup()
{
    ensureComputedGroup(true);
}

int eLogMap::groupIndex(const wxString& name) const
{
    const auto found = std::ranges::find(m_groups, name, &eChannelGroup::name);
    return found == m_groups.end() ? -1 : static_cast<int>(found - m_groups.begin());
}

const eChannelGroup* eLogMap::findGroup(const wxString& name) const
{
    const int index = groupIndex(name);
    return index < 0 ? nullptr : &m_groups[index];
}

void eLogMap::assignGroupIcons(const std::function<bool(const wxString&)>& iconExists)
{
    for (const eChannelGroup& each : m_groups) {
        const wxString icon = categoryIconName(each.name);
        m_groups[groupIndex(each.name)].swatchIconName = iconExists(icon) ? icon : wxString(kOtherCategoryIcon);
    }
}

std::vector<eChannelDisplaySettings> eLogMap::saveDisplaySettings() const
{
    std::vector<eChannelDisplaySettings> settings(kChannelSlotCount);
    std::ranges::transform(m_channels, settings.begin(), &eLogChannel::displaySettings);
    return settings;
}

void eLogMap::restoreDisplaySettings(std::span<const eChannelDisplaySettings> settings)
{
    for (std::size_t slot = 0; slot < std::min(settings.size(), m_channels.size()); ++slot)
        m_channels[slot].setDisplaySettings(settings[slot]);
}
