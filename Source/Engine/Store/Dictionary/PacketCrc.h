// The checksum in the head of every sized device packet.
#pragma once

#include "Engine/Base/Bytes.h"

/// The CRC-16 of a packet's meaningful bytes, with bytes 4 and 5, where it is stored, taken as zero.
[[nodiscard]] std::uint16_t packetCrc16(eByteSpan packet);
