// Matches the channels of the log being read with those of the merged dictionary. A fixed channel is known by its
// group, name and type; a user channel follows the name that its user gave it, whichever input it sits on.
#pragma once

#include "Engine/Store/Dictionary/UserPackets.h"

/// The merged part's user-channel records are `theDeviceEntries`.
class eChannelMatcher {
public:
    eChannelMatcher(const eBaseBuffer& log, const std::vector<eDeviceEntry>& logRecords, const eBaseBuffer& merged)
        : m_log(log), m_logRecords(logRecords), m_merged(merged)
    {
    }

    /// From the log's packet ids to slots. A name that is new takes the first free record of its merged entry.
    [[nodiscard]] eIdRemap remapGroups() const;

    /// Scales the merged records of the log's named channels. The packet's lists stand in the registry from
    /// `firstList` on.
    void applyCookies(const eExtendedPacket& packet, std::size_t firstList) const;

private:
    [[nodiscard]] const eDictEntry* findMerged(const eDictGroup& group, const eDictEntry& entry) const;
    [[nodiscard]] const eDeviceEntry* namedRecord(const eDictEntry& entry, int element) const;
    [[nodiscard]] int placeElement(const eDictEntry& entry, int element, const eDictEntry& target) const;

    const eBaseBuffer& m_log;
    const std::vector<eDeviceEntry>& m_logRecords;
    const eBaseBuffer& m_merged;
};

/// Makes room in `theDeviceEntries` for links that a merge added or lengthened. Records keep their place in their link.
void growUserChannels(const std::vector<eDictLink>& before, const std::vector<eDictLink>& after);

/// Gives a record one of the registry's value lists, or none, in place of its unit.
void setRecordList(eDeviceEntry& record, std::optional<std::size_t> list);
