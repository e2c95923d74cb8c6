// The two packets in which a device says what its user made of the generic channels: their names (E9), and their
// units and value lists (EE). Reading stops at the first item that does not fit into its packet.
#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Channels/DeviceEntry.h"
#include "Engine/Channels/ParamList.h"
#include "Engine/Store/Dictionary/BaseBuffer.h"

#include <optional>

/// An unknown text is kept, and gives no quantity.
void setRecordUnit(eDeviceEntry& record, const wxString& unitText);

/// Updates the user-channel records of the log whose dictionary is `log`.
void parseUserNamesPacket(eByteSpan packet, const eBaseBuffer& log, std::vector<eDeviceEntry>& records);

/// The scaling of one element of a device-scaled entry.
struct eScalingCookie {
    int decimals = 0;
    int unitCode = 0;  ///< one of the log's units or, counting on behind them, one of the packet's lists
};

struct eExtendedPacket {
    std::vector<eScalingCookie> cookies;  ///< in the order of the log's entries
    std::vector<eParamList> lists;
};

/// Nothing when the packet is shorter than it announces.
[[nodiscard]] std::optional<eExtendedPacket> parseExtendedPacket(eByteSpan packet, const eBaseBuffer& log);
