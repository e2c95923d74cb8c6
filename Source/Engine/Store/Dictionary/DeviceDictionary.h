// What the packet logs in the store say about their channels. The log part is the dictionary of the file being
// read; the merged part is the union of all loaded logs' dictionaries, from which the channel registry is rebuilt.
#pragma once

#include "Engine/Channels/DeviceEntry.h"
#include "Engine/Channels/ParamList.h"
#include "Engine/Store/Dictionary/BaseBuffer.h"
#include "Engine/Store/Dictionary/BaseBufferParser.h"

/// A `packet` is a whole packet from its kind byte on, with or without its padding; a `header` is the 128 bytes
/// with which a packet log begins. Reading a packet acts on `theLogStore`, `theLogMap` and `theDeviceEntries`, which
/// are the merged part's user-channel records.
class eDeviceDictionary {
public:
    /// Forgets all logs.
    void clear();

    /// A file begins: takes the device from its header and empties the log part.
    void setVersion(eByteSpan header);

    /// Why `readBaseBufferPacket` would refuse this E3 or EB packet of a file with this header, loaded alone or
    /// appended to the present logs; empty when it would not. Changes nothing and shows nothing, so that a file can
    /// be turned down before the store is touched.
    [[nodiscard]] wxString whyRefused(eByteSpan header, eByteSpan packet, bool append) const;

    /// Merges an E3 or EB packet, moves the samples of earlier logs to their new slots, rebuilds the registry and
    /// fills `idRemap`. A refused packet gives a warning and false, and changes nothing.
    [[nodiscard]] bool readBaseBufferPacket(eIdRemap& idRemap, eByteSpan packet);

    /// E9: names the user channels, which have no slot in `idRemap` until then.
    void readUserNamesPacket(eIdRemap& idRemap, eByteSpan packet);

    /// EE: gives the named user channels their units, decimals and value lists.
    void readExtendedPacket(eByteSpan packet);

    /// A file ends: gives typed user channels the range of their type, and empties the log part.
    void applyTypeRanges();

    /// The id layout of the file being read, which is not the layout of the store's slots.
    [[nodiscard]] const eIdBlocks& idBlocks() const { return m_log.idBlocks; }
    [[nodiscard]] int wideIdStart() const { return m_log.idBlocks.wideIdStart; }

    [[nodiscard]] int deviceType() const { return m_device.type; }
    [[nodiscard]] int firmwareVersion() const { return m_device.firmwareVersion; }
    [[nodiscard]] const eBaseBuffer& logPart() const { return m_log; }
    [[nodiscard]] const eBaseBuffer& mergedPart() const { return m_merged; }

private:
    void resetLogPart();
    void remapGroups(eIdRemap& idRemap) const;
    void publishToLogMap();

    eDeviceVersion m_device;
    eBaseBuffer m_log;
    std::vector<eDeviceEntry> m_logUserChannels;
    eBaseBuffer m_merged;

    /// The lists of EE packets. In the registry they follow the merged part's enumerations.
    std::vector<eParamList> m_extendedLists;
    std::size_t m_enumListCount = 0;
    std::size_t m_extendedListCount = 0;  ///< those of earlier files, which a further EE packet leaves alone
};

extern eDeviceDictionary theDeviceDictionary;
