// Reads the "BaseBuffer", the self-describing dictionary with which every packet log begins.
#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Store/Dictionary/BaseBuffer.h"
#include "Engine/Store/Dictionary/PacketCrc.h"

#include <optional>

/// The device that wrote a log. Some firmware needs its dictionary corrected.
struct eDeviceVersion {
    int type = 0xFF;
    int firmwareVersion = 0;  ///< in tenths

    /// From the header of a packet log.
    [[nodiscard]] static eDeviceVersion fromHeader(eByteSpan header);
};

/// Parses an EB or E3 packet: corrected for the device, with structs flattened and packet ids assigned. A cut or
/// inconsistent one gives nothing and a text for the user. The checksum is not looked at.
[[nodiscard]] std::optional<eBaseBuffer> parseBaseBuffer(eByteSpan packet, const eDeviceVersion& device,
                                                         wxString& error);

/// Warns when a dictionary of a version that carries a checksum does not match it.
void checkBaseBufferCrc(eByteSpan packet);
