#include "Engine/Store/Dictionary/PacketCrc.h"

#include "Engine/Base/Crc16.h"

#include <algorithm>
#include <array>

std::uint16_t packetCrc16(eByteSpan packet)
{
    constexpr std::size_t kCrcOffset = 4;
    std::array<std::uint8_t, kCrcOffset + 2> head{};
    std::copy_n(packet.begin(), std::min(packet.size(), kCrcOffset), head.begin());
    const std::size_t headSize = std::min(packet.size(), head.size());
    return crc16Update(packet.subspan(headSize), crc16(eByteSpan(head).first(headSize)));
}
