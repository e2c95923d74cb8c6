#include "Engine/Formats/PacketCheck.h"

#include "Engine/Formats/LogRequest.h"
#include "Engine/Store/Dictionary/PacketCrc.h"
#include "Engine/Store/Dictionary/PacketIds.h"

namespace {

using Verdict = std::optional<ePacketFault>;

constexpr std::size_t kSmallestCompressedDictionary = 6;
constexpr int kSmallestLogRequest = 112;

Verdict checkCrc(const ePacket& packet, const char* name)
{
    const std::uint16_t computed = packetCrc16(packet.content());
    if (computed == packet.crc())
        return {};
    return ePacketFault("WARNING: %s: content corruption - computed CRC (0x%04X) does not match header CRC (0x%04X)\n",
                        name, computed, packet.crc());
}

Verdict checkSizedPacket(const ePacket& packet, const char* name, std::size_t smallestSize)
{
    if (packet.size() < smallestSize)
        return ePacketFault("WARNING: %s: size too small (%i)\n", name, static_cast<int>(packet.size()));
    return checkCrc(packet, name);
}

Verdict checkLogRequestPacket(const ePacket& packet)
{
    if (const auto size = static_cast<int>(packet.size()); size < kSmallestLogRequest) {
        return ePacketFault("WARNING: logrequest EC: packet too small - only %i bytes (min=%i)\n", size,
                            kSmallestLogRequest);
    }
    if (Verdict fault = checkCrc(packet, "logrequest EC"))
        return fault;
    if (const unsigned profiles = packet.bytes()[7]; profiles != kProfileCount)
        return ePacketFault("WARNING: logrequest EC: number of profiles must be 2 (got %u)\n", profiles);
    return {};
}

Verdict checkLogPacket(const ePacket& packet, std::optional<std::uint16_t> requestCrc)
{
    if (!requestCrc)
        return ePacketFault("WARNING: logpacket ED: no logrequest in manager\n");
    if (packet.size() > kLargestFrame)
        return ePacketFault("WARNING: logpacket ED: size too large size (%i)\n", static_cast<int>(packet.size()));
    if (Verdict fault = checkSizedPacket(packet, "logpacket ED", kProfileFrameHeadSize + 1))
        return fault;
    if (packet.requestCrc() != *requestCrc) {
        return ePacketFault("WARNING: logpacket ED: request of logpacket (crc=0x%04X) does not match the bound "
                            "logrequest (crc=0x%04X)\n",
                            packet.requestCrc(), *requestCrc);
    }
    return {};
}

Verdict checkDataPacket(const ePacket& frame, int wideIdStart)
{
    const auto length = static_cast<unsigned>(frame.bytes().size());
    if (const auto announced = static_cast<unsigned>(frame.announcedLength()); length != announced)
        return ePacketFault("WARNING: checkPacket(): size %u does not match sizeFromHeader %u\n", length, announced);
    if (length > kLargestFrame)
        return ePacketFault("WARNING: checkPacket(): size %u too big - max 1024\n", length);

    eByteReader data(frame.bytes().subspan(kDataFrameHeadSize));
    eByteReader entries(data.bytes(frame.bytes()[3] * kRunEntrySize));
    while (data.ok() && entries.has(kRunEntrySize)) {
        const eIdRun run = readDataFrameEntry(entries);
        const bool isWide = run.firstId >= wideIdStart;
        if (run.firstId + run.idCount > (isWide ? kPacketIdCount : std::min(wideIdStart, kPacketIdCount)))
            return ePacketFault("WARNING: checkPacket(): count out of range: PACKET CORRUPTED\n");
        if (run.idCount == 0)
            return ePacketFault("WARNING: checkPacket(): count=0 not allowed: PACKET CORRUPTED\n");
        if (run.frequencyIndex == kNoFrequency)
            return ePacketFault("WARNING: checkPacket(): freq=OFF not allowed here: PACKET CORRUPTED\n");
        data.skip(static_cast<std::size_t>(run.idCount) * run.samplesPerFrame() * (isWide ? 2 : 1));
    }
    if (!data.ok())
        return ePacketFault("WARNING: checkPacket(): end of packet while parsing sampledata: PACKET CORRUPTED\n");
    if (!walkCustomItems(data.rest(), [](std::uint8_t, eByteSpan) {}))
        return ePacketFault("WARNING: checkPacket(): customData broken: PACKET BROKEN\n");
    return {};
}

}  // namespace

std::optional<ePacketFault> checkPacket(const ePacket& packet, const ePacketContext& context)
{
    switch (packet.kind()) {
    case ePacketKind::ProfileFrame: return checkLogPacket(packet, context.requestCrc);
    case ePacketKind::LogRequest: return checkLogRequestPacket(packet);
    case ePacketKind::Bookmark: return checkSizedPacket(packet, "logbookmark EA", kBookmarkHeadSize);
    case ePacketKind::CompressedDictionary:
        return checkSizedPacket(packet, "compressedbasebuffer E3", kSmallestCompressedDictionary);
    case ePacketKind::DataFrame: return checkDataPacket(packet, context.wideIdStart);
    case ePacketKind::Dictionary:
    case ePacketKind::UserNames:
    case ePacketKind::Extended: return {};
    }
    return ePacketFault("WARNING: checkPacket(): wrong magic 0x%02X\n", packet.bytes()[0]);
}
