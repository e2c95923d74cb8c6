// Lays the groups' channels out in the registry's slots. A device addresses its channels by the same layout, so
// every definition must take exactly the slots that the device counts for it.
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/ChannelNameIndex.h"
#include "Engine/Channels/LogMap.h"
#include "Platform/Paths.h"

#include <deque>
#include <numeric>
#include <optional>

namespace {

constexpr int kByteBlockAlignment = 4;
constexpr int kArrayColourCount = 8;
constexpr const char* kElementNumberMark = "$";

struct eLoggerChannel {
    const char* name;
    const char* unit;
    const char* type;
    std::uint16_t divider;
    int decimals;
    eChannelId eCachedChannelIds::*cachedId;
};

/// The channels that the program itself records beside a log's. Their dividers follow their raw units: the time slip
/// counts ticks of 2 ms, 500 to a second, and the throughput counts bytes, 1000 to a kilobyte.
constexpr std::array<eLoggerChannel, kLoggerChannelCount> kLoggerChannels{{
    {"cl.timeSlip", "s", "s16", 500, 3, &eCachedChannelIds::timeSlip},
    {"cl.packetsPerFrame", "", "u16", 1, 0, &eCachedChannelIds::packetsPerFrame},
    {"cl.bytesPerFrame", "B", "u16", 1, 0, &eCachedChannelIds::bytesPerFrame},
    {"cl.kilobytesPerSecond", "kB", "u16", 1000, 3, &eCachedChannelIds::kilobytesPerSecond},
    {"cl.condition", "", "u16", 1, 0, &eCachedChannelIds::condition},
    {"cl.sequence", "", "u16", 1, 0, &eCachedChannelIds::sequence},
    {"cl.sample", "", "u16", 1, 0, &eCachedChannelIds::sample},
}};

/// The declared type decides, as it does on the device; a device record only speaks for a channel without one.
eStorageClass blockOf(const eLogChannel& channel)
{
    const eStorageType type = channel.sampleBytes() != 0 ? channel.storageType : channel.rawType();
    return storageBytes(type) != 0 ? storageClassOf(type) : eStorageClass::Array;
}

eLogChannel arrayElement(const eLogChannel& array, int index)
{
    eLogChannel element = array;
    for (wxString* text : {&element.name, &element.shortName, &element.displayName, &element.longName})
        text->Replace(kElementNumberMark, intToString(index + 1));
    element.unnamedIndex = static_cast<std::uint16_t>(index);
    element.colourIndex = index % kArrayColourCount;
    if (index > 0)
        element.arrayCount = 0;
    if (array.deviceLink != kNoDeviceLink)
        element.deviceLink = static_cast<std::uint16_t>(array.deviceLink + index);
    return element;
}

/// Collects channels by sample width, numbering them in order of arrival.
class eSlotBlocks {
public:
    void addDefinition(eLogChannel channel)
    {
        if (channel.isEmptyArray)
            return;
        if (channel.arrayCount == 0) {
            add(std::move(channel));
        } else if (channel.displayName.Contains(kElementNumberMark)) {
            for (int index = 0; index < channel.arrayCount; ++index)
                add(arrayElement(channel, index));
        } else {
            showWarning("%ls: Attribute 'name' should contain '$' character.", channel.name);
            Block& block = m_blocks[static_cast<int>(blockOf(channel))];
            block.resize(block.size() + channel.arrayCount);
        }
    }

    [[nodiscard]] int count(eStorageClass block) const
    {
        return static_cast<int>(m_blocks[static_cast<int>(block)].size());
    }

    [[nodiscard]] int slots(eStorageClass block) const
    {
        if (block == eStorageClass::Bits8)
            return (count(block) + kByteBlockAlignment - 1) / kByteBlockAlignment * kByteBlockAlignment;
        return count(block) * slotsPerElement(block);
    }

    /// Writes every slot of the table.
    void copyTo(eArray<eLogChannel>& table) const
    {
        int written = 0;
        const auto padWithPlaceholders = [&](int end) {
            for (; written < end; ++written)
                table[written].makePlaceholder(written);
        };

        table.resize(kChannelSlotCount);
        int blockStart = 0;
        for (int index = 0; index < kStorageClassCount; ++index) {
            const auto block = static_cast<eStorageClass>(index);
            int slot = blockStart;
            for (const std::optional<eLogChannel>& element : m_blocks[index]) {
                padWithPlaceholders(slot);
                if (element)
                    table[written++] = *element;
                slot += slotsPerElement(block);
            }
            blockStart += slots(block);
        }
        padWithPlaceholders(kChannelSlotCount);
    }

private:
    /// An element that is none keeps its slots free.
    using Block = std::deque<std::optional<eLogChannel>>;

    void add(eLogChannel channel)
    {
        channel.sequence = m_nextSequence++;
        m_blocks[static_cast<int>(blockOf(channel))].emplace_back(std::move(channel));
    }

    std::array<Block, kStorageClassCount> m_blocks;
    int m_nextSequence = 0;
};

void addGroupChannels(eSlotBlocks& blocks, const eChannelGroup& group, int groupIndex)
{
    for (eLogChannel channel : group.channels) {
        channel.name.Prepend(group.prefix);
        channel.groupIndex = static_cast<std::uint16_t>(groupIndex);
        channel.isLoggerChannel = group.appendAtEnd;
        blocks.addDefinition(std::move(channel));
    }
}

void addLoggerChannels(eSlotBlocks& blocks, int groupIndex)
{
    for (const eLoggerChannel& logger : kLoggerChannels) {
        eLogChannel channel;
        channel.init(logger.name, logger.name, logger.unit, logger.type, 1, logger.divider, logger.decimals, true);
        channel.groupName = kLoggerGroupName;
        channel.groupIndex = static_cast<std::uint16_t>(groupIndex);
        channel.isLoggerChannel = true;
        blocks.addDefinition(std::move(channel));
    }
}

}  // namespace

void eLogMap::finishLoading()
{
    buildChannelTable();
    cacheChannelIds();
    addMathChannels();
    addGoProGroup();
    sortGroups();
    theMathChannelSource().restoreDisplaySettings();
    parseColourBehaviourXML(dataPath("Xml/colourBehaviour.xml"));
    eLogChannel& timeSlip = channel(m_cachedIds.timeSlip);
    timeSlip.colourBehaviour = eColourBehaviour::Symmetrical;
    // A slip lies around zero, often within a tenth of a second: an axis that always spans 0..1 would flatten it.
    timeSlip.clearFixedRange();
}

int deviceTableSlots(int byteChannels, int wordChannels)
{
    const int bytes = byteChannels + kStandardChannelCount;
    return (bytes + kByteBlockAlignment - 1) / kByteBlockAlignment * kByteBlockAlignment + wordChannels +
           kLoggerChannelCount;
}

void eLogMap::buildChannelTable()
{
    retireTable();
    if (!findGroup(kLoggerGroupName))
        addGroup(eChannelGroup(kLoggerGroupName));

    eSlotBlocks blocks;
    eChannelByteCounters before;
    for (int index = 0; index < std::ssize(m_groups); ++index) {
        m_groups[index].startOffsets = before;
        addGroupChannels(blocks, m_groups[index], index);
        before.add(m_groups[index].byteCounts);
    }
    addLoggerChannels(blocks, groupIndex(kLoggerGroupName));

    m_end8 = blocks.slots(eStorageClass::Bits8);
    m_endArray = m_end8 + blocks.slots(eStorageClass::Array);
    m_end32 = m_endArray + blocks.slots(eStorageClass::Bits32);
    const int total = m_end32 + blocks.slots(eStorageClass::Bits16);
    if (total > kFirstMathSlot)
        showFatalError(formatText("Too many channels per device (%i, max %i).", total, kFirstMathSlot));

    m_channels.swap(m_retiredTable);
    blocks.copyTo(m_channels);
    m_nameIndex.reset();
    debugTrace("%d log variables found: %i+%i+%i+%i\n", channelCount(), blocks.count(eStorageClass::Bits8),
               blocks.count(eStorageClass::Bits16), blocks.count(eStorageClass::Bits32),
               blocks.count(eStorageClass::Array));
}

void eLogMap::cacheChannelIds()
{
    m_cachedIds = {};
    for (const eLoggerChannel& logger : kLoggerChannels)
        m_cachedIds.*logger.cachedId = findChannelIndex(logger.name);
    for (const char* name : {"ecu.speed", "vssSpeed", "sensors/vehicleSpeed"}) {
        if (m_cachedIds.vehicleSpeed == kNoChannel)
            m_cachedIds.vehicleSpeed = findChannelIndex(name);
    }
    m_cachedIds.gpsSpeed = findChannelIndex("gps.speed");
}

void eLogMap::sortGroups()
{
    m_groupOrder.resize(m_groups.size());
    std::iota(m_groupOrder.begin(), m_groupOrder.end(), 0);
    std::ranges::stable_sort(m_groupOrder,
                             [this](int a, int b) { return naturalCompareW(m_groups[a].name, m_groups[b].name) < 0; });
}
