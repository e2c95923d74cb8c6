// Lets mutated packets pass their checksums, so that the mutations reach the decoders.
#pragma once

#include "Engine/Formats/Packet.h"
#include "Engine/Store/Dictionary/PacketCrc.h"

/// Repairs the packets from `start` on, up to the first that is cut or of no known kind, and returns them.
inline std::vector<ePacket> repairPackets(eBytes& bytes, std::size_t start)
{
    const auto putWord = [&](std::size_t field, std::uint16_t value) {
        bytes[start + field] = static_cast<std::uint8_t>(value >> 8);
        bytes[start + field + 1] = static_cast<std::uint8_t>(value);
    };
    std::vector<ePacket> packets;
    std::uint16_t requestCrc = 0;
    while (start + kPacketUnit <= bytes.size()) {
        const eByteSpan rest = eByteSpan(bytes).subspan(start);
        const std::size_t length = ePacket(rest).announcedLength();
        if (length == 0 || length > rest.size())
            break;
        const ePacket& packet = packets.emplace_back(rest.first(length));
        if (packet.kind() == ePacketKind::ProfileFrame)
            putWord(6, requestCrc);
        if (packet.kind() != ePacketKind::DataFrame)
            putWord(4, packetCrc16(packet.content()));
        if (packet.kind() == ePacketKind::LogRequest)
            requestCrc = packet.crc();
        start += length;
    }
    return packets;
}
