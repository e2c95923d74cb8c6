#include "Engine/Formats/Packet.h"

std::size_t ePacket::announcedLength() const
{
    switch (kind()) {
    case ePacketKind::DataFrame: return (m_bytes[1] + 1) * kPacketUnit;
    case ePacketKind::CompressedDictionary:
    case ePacketKind::UserNames:
    case ePacketKind::Bookmark:
    case ePacketKind::Dictionary:
    case ePacketKind::LogRequest:
    case ePacketKind::ProfileFrame:
    case ePacketKind::Extended: {
        const std::size_t length = (size() + kPacketUnit - 1) / kPacketUnit * kPacketUnit;
        return length <= UINT16_MAX ? length : 0;
    }
    }
    return 0;
}
