// The channel registry: 4096 descriptors by slot, with their groups and value lists.
//
// Every log load rebuilds it: `clear`, then `addParamList` and `addGroup` as needed, then `finishLoading`, which
// lays the groups' channels out in blocks by sample width:
//
//   | 8-bit | 16-byte arrays | 32-bit | 16-bit, logger, free | math | camera |
//   0      end8           endArray  end32                  3584   4076     4096
#pragma once

#include "Engine/Base/Array.h"
#include "Engine/Channels/ChannelGroup.h"
#include "Engine/Channels/ChannelId.h"
#include "Engine/Channels/DeviceDescription.h"
#include "Engine/Channels/LogMapHooks.h"

#include <functional>
#include <memory>
#include <span>

class eChannelNameIndex;

/// The registry adds this many 16-bit channels of its own behind a device's.
inline constexpr int kLoggerChannelCount = 7;

/// `addStandardChannels` adds this many 8-bit channels.
inline constexpr int kStandardChannelCount = 4;

/// The slots that the table takes for a device's channels of one byte and of two, with the standard and logger
/// channels: more than `kFirstMathSlot` ends the program as the table is built.
[[nodiscard]] int deviceTableSlots(int byteChannels, int wordChannels);

/// The slots of the channels that the store fills or reads by itself; `kNoChannel` where absent.
struct eCachedChannelIds {
    eChannelId packetsPerFrame = kNoChannel;
    eChannelId bytesPerFrame = kNoChannel;
    eChannelId kilobytesPerSecond = kNoChannel;
    eChannelId condition = kNoChannel;
    eChannelId sequence = kNoChannel;
    eChannelId sample = kNoChannel;
    eChannelId timeSlip = kNoChannel;
    eChannelId vehicleSpeed = kNoChannel;
    eChannelId gpsSpeed = kNoChannel;
};

class eLogMap {
public:
    eLogMap();
    ~eLogMap();
    eLogMap(const eLogMap&) = delete;
    eLogMap& operator=(const eLogMap&) = delete;

    // Rebuilding

    /// Rebuilds the registry and the units from the shipped description. A file that cannot be read is fatal.
    void loadProjectDef();

    /// Empties the registry and reads a description into it; `finishLoading` must follow.
    void preParseXMLFile(const wxString& path);

    /// Empties the registry, after the hooks have saved the display settings that live in it.
    void clear();

    /// Back to the state at program start, without calling the hooks.
    void reset();

    /// Returns the group's index.
    int addGroup(eChannelGroup group);

    /// Adds the nameless group of "zero", "one", "undefined" and "deleted".
    void addStandardChannels();

    /// Returns the list's index.
    int addParamList(eParamList list);
    void truncateParamLists(std::size_t count);

    /// Builds the table from the groups. More than `kFirstMathSlot` slots of device and logger channels is fatal.
    void finishLoading();

    // Channels

    /// 4096, or 0 while no table is built.
    [[nodiscard]] int channelCount() const { return static_cast<int>(m_channels.size()); }
    [[nodiscard]] const eArray<eLogChannel>& channels() const { return m_channels; }

    /// The descriptor at the low 16 bits of the id, or that of slot 1 when they are no slot (as for `kNoChannel`
    /// and aliases). Its settings may be changed in place; its names and device link only through `setChannel`.
    [[nodiscard]] eLogChannel& channel(eChannelId id) { return descriptor(*this, id); }
    [[nodiscard]] const eLogChannel& channel(eChannelId id) const { return descriptor(*this, id); }
    [[nodiscard]] std::uint16_t channelLink(eChannelId id) const { return channel(id & kChannelSlotMask).deviceLink; }

    /// Replaces a slot's descriptor. Ignores a slot outside the table.
    void setChannel(int slot, eLogChannel replacement);

    /// By the descriptor's own `name`, compared exactly; never a free slot. What a user types goes to
    /// `findChannelByName`.
    [[nodiscard]] eChannelId findChannelIndex(const wxString& name) const;
    [[nodiscard]] eLogChannel* findChannel(const wxString& name);
    [[nodiscard]] const eChannelNameIndex& nameIndex() const;

    [[nodiscard]] const eCachedChannelIds& cachedIds() const { return m_cachedIds; }

    [[nodiscard]] int end8() const { return m_end8; }
    [[nodiscard]] int endArray() const { return m_endArray; }
    [[nodiscard]] int end32() const { return m_end32; }

    /// The width in which a slot's samples are stored.
    [[nodiscard]] eStorageClass slotClass(int slot) const
    {
        if (slot < m_end8)
            return eStorageClass::Bits8;
        if (slot < m_endArray)
            return eStorageClass::Array;
        return slot < m_end32 || slot >= kFirstMathSlot ? eStorageClass::Bits32 : eStorageClass::Bits16;
    }

    // Math and camera channels

    /// -1 when all are taken.
    [[nodiscard]] int findFreeMathSlot() const;
    [[nodiscard]] int findFreeGoProSlot() const;

    /// Describes the slot as 32-bit thousandths, named "math.<name>" or "gopro.<name>". The redline is not taken.
    void setComputedChannel(const eComputedChannel& record, const eChannelDisplaySettings& settings, bool isCamera);

    /// Turns a math or camera slot back into a placeholder.
    void freeSlot(int slot);

    /// Describes every channel of `theMathChannelSource`, with default settings.
    void addMathChannels();
    void addGoProGroup();

    // Groups and the description's records

    [[nodiscard]] const std::vector<eChannelGroup>& groups() const { return m_groups; }
    [[nodiscard]] eChannelGroup& group(int index) { return m_groups.at(static_cast<std::size_t>(index)); }

    /// The first group of exactly that name: -1 or none without one.
    [[nodiscard]] int groupIndex(const wxString& name) const;
    [[nodiscard]] const eChannelGroup* findGroup(const wxString& name) const;

    /// The group indices in natural order of the names.
    [[nodiscard]] const std::vector<int>& groupOrder() const { return m_groupOrder; }

    /// Derives each group's colour swatches from its name again, after the set of icons has changed.
    void assignGroupIcons(const std::function<bool(const wxString&)>& iconExists);

    [[nodiscard]] const std::vector<eParamList>& paramLists() const { return m_paramLists; }
    [[nodiscard]] const eArray<eLogCounter>& counters() const { return m_counters; }
    [[nodiscard]] const eArray<eLogHeaderVariable>& headerVariables() const { return m_headerVariables; }
    [[nodiscard]] const eArray<eLogPreset>& presets() const { return m_presets; }

    // Display settings

    /// One record for each of the 4096 slots; defaults while no table is built.
    [[nodiscard]] std::vector<eChannelDisplaySettings> saveDisplaySettings() const;
    void restoreDisplaySettings(std::span<const eChannelDisplaySettings> settings);

    /// Gives the channels that the file names their default colour and behaviour. A missing file changes nothing.
    void parseColourBehaviourXML(const wxString& path);

    /// Gives every channel of that colour its default colour; for a colour that leaves the palette.
    void resetColourBehaviour(int colourIndex);

private:
    static constexpr int kInitialBlockEnd = 2048;

    template <typename Map>
    static auto descriptor(Map& map, eChannelId id) -> decltype((map.m_blank))
    {
        const std::size_t slot = id & 0xFFFF;
        if (slot < map.m_channels.size())
            return map.m_channels[slot];
        return map.m_channels.empty() ? map.m_blank : map.m_channels[1];
    }

    void discardContents();
    void retireTable();
    void buildChannelTable();
    void cacheChannelIds();
    void sortGroups();
    int ensureComputedGroup(bool isCamera);
    [[nodiscard]] int findFreeSlot(int first, int end) const;

    eArray<eLogChannel> m_channels;
    eArray<eLogChannel> m_retiredTable;  ///< the next build writes over it, which spares some 20000 allocations
    eLogChannel m_blank;                 ///< answers for every slot while no table is built
    int m_end8 = kInitialBlockEnd;
    int m_endArray = kInitialBlockEnd;
    int m_end32 = kInitialBlockEnd;
    eCachedChannelIds m_cachedIds;
    mutable std::unique_ptr<eChannelNameIndex> m_nameIndex;  ///< built by the first lookup after a change

    std::vector<eChannelGroup> m_groups;
    std::vector<int> m_groupOrder;
    std::vector<eParamList> m_paramLists;
    eArray<eLogCounter> m_counters;
    eArray<eLogHeaderVariable> m_headerVariables;
    eArray<eLogPreset> m_presets;
};

extern eLogMap theLogMap;
