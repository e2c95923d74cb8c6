#include "Support/Logs/PacketWriter.h"

#include "Engine/Base/ByteWriter.h"
#include "Support/Logs/DictionaryWriter.h"

#include <sstream>

namespace {

using RateCodes = std::array<int, 7>;
constexpr RateCodes kDataFrameRates{500, 250, 125, 50, 25, 5, 1};
constexpr RateCodes kRequestRates{500, 250, 100, 50, 25, 10, 5};

int idAndCode(const eRunSpec& run, const RateCodes& rates)
{
    return run.firstId << 4 | static_cast<int>(std::find(rates.begin(), rates.end(), run.hertz) - rates.begin());
}

int flagsOf(const eFrameSpec& frame)
{
    return frame.condition << 5 | frame.sequence;
}

void writeProfile(eByteWriter& packet, const eProfileSpec& profile)
{
    eBytes head;
    eBytes entries;
    for (const eRunsByWidth* rate : {&profile.fast, &profile.tenHertz, &profile.fiveHertz, &profile.oneHertz}) {
        for (const std::vector<eRunSpec>& runs : *rate) {
            eByteWriter(head).u16(std::ssize(runs));
            for (const eRunSpec& run : runs)
                eByteWriter(entries).u16(idAndCode(run, kRequestRates)).u8(run.idCount);
        }
    }
    using Shares = std::span<const int>;
    for (const Shares shares :
         {Shares(profile.tenHertzShares), Shares(profile.fiveHertzShares), Shares(profile.oneHertzShares)}) {
        for (const int share : shares)
            eByteWriter(head).u16(share);
    }
    eByteWriter(head).zeros(8);
    packet.u16(2 + std::ssize(head) + std::ssize(entries)).bytes(head).bytes(entries);
}

}  // namespace

eBytes packetLogHeader(const eHeaderSpec& header)
{
    eBytes bytes{0xEF, 0x7A, 0x72, 0x6C};
    eByteWriter output(bytes);
    output.u8(header.version).u8(header.deviceType).zeros(6).u16(header.firmware).u16(header.logger);
    output.u8(header.reservedBlocks).zeros(111 + 16 * static_cast<std::size_t>(header.reservedBlocks));
    return bytes;
}

eBytes dataFrame(const std::vector<eRunSpec>& runs, const eFrameSpec& frame)
{
    eBytes packet;
    eByteWriter output(packet);
    output.u8(0xE8).u8(0).u8(flagsOf(frame)).u8(std::ssize(runs));
    for (const eRunSpec& run : runs)
        output.u16(idAndCode(run, kDataFrameRates)).u16(run.idCount);
    output.bytes(frame.samples).bytes(frame.customItems);
    output.zeros((8 - packet.size() % 8) % 8);
    packet[1] = static_cast<std::uint8_t>(packet.size() / 8 - 1);
    return packet;
}

eBytes bookmarkPacket(std::string_view title, int offsetMs, std::uint32_t durationMs, int severity)
{
    eBytes packet;
    eByteWriter(packet).u8(0xEA).u8(severity).zeros(5).u8(offsetMs).u32(durationMs).zeros(4).bytes(asBytes(title));
    return sealedPacket(std::move(packet));
}

eBytes logRequestPacket(const eProfileSpec& first, const eProfileSpec& second)
{
    eBytes packet;
    eByteWriter output(packet);
    output.u8(0xEC).zeros(6).u8(2);
    writeProfile(output, first);
    writeProfile(output, second);
    return sealedPacket(std::move(packet));
}

eBytes profileFrame(eByteSpan request, const eFrameSpec& frame, int terminator)
{
    eBytes packet;
    eByteWriter output(packet);
    output.u8(0xED).u8(flagsOf(frame)).zeros(4).bytes(request.subspan(4, 2)).zeros(4);
    output.bytes(frame.samples).u8(terminator).bytes(frame.customItems);
    return sealedPacket(std::move(packet));
}

eBytes joined(const std::vector<eBytes>& blocks)
{
    eBytes bytes;
    for (const eBytes& block : blocks)
        eByteWriter(bytes).bytes(block);
    return bytes;
}

eBytes fromHex(const std::string& text)
{
    std::istringstream input(text);
    eBytes bytes;
    for (unsigned byte = 0; input >> std::hex >> byte;)
        bytes.push_back(static_cast<std::uint8_t>(byte));
    return bytes;
}
