// Appends a packet log to a sound one, which must come to no harm. Checksums are repaired first, so that mutations
// reach the decoders behind them.

#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/Packet.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/Dictionary/PacketCrc.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Sandbox.h"

#include <cstdlib>

#include <wx/init.h>

namespace {

constexpr int kRpm = 4321;

void putWord(std::uint8_t* place, std::uint16_t value)
{
    place[0] = static_cast<std::uint8_t>(value >> 8);
    place[1] = static_cast<std::uint8_t>(value);
}

void repairChecksums(eBytes& file)
{
    constexpr std::size_t kHeaderSize = 128;
    if (file.size() < kHeaderSize)
        return;
    std::uint16_t requestCrc = 0;
    for (std::size_t start = kHeaderSize + file[16] * 16U; start + kPacketUnit <= file.size();) {
        const ePacket packet(eByteSpan(file).subspan(start));
        const std::size_t length = packet.announcedLength();
        if (length == 0)
            return;
        if (packet.kind() == ePacketKind::ProfileFrame)
            putWord(&file[start + 6], requestCrc);
        if (packet.kind() != ePacketKind::DataFrame)
            putWord(&file[start + 4], packetCrc16(packet.content()));
        if (packet.kind() == ePacketKind::LogRequest)
            requestCrc = packet.crc();
        start += length;
    }
}

wxString writeSoundLog()
{
    ePacketLogWriter log(deviceWith({{"ECU", "ecu.", {{"rpm"}}}}), {{"ecu.rpm", [](int) { return kRpm; }}});
    log.addFrames(1);
    return log.save(sandbox().path("sound.vdxlog"));
}

/// The other log may have brought a channel of the same name, so any slot may be the one.
bool holdsSoundSample()
{
    for (int slot = 0; slot < kChannelSlotCount; ++slot) {
        if (theLogStore.channelData(slot) && eChannelReader(slot).valueAtTick(0) == kRpm)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox box;
    static const wxString soundLog = writeSoundLog();
    box.user = {};
    theLogStore.batchMode = true;

    wxString error;
    if (!thePacketLogFile.load(soundLog, error, false))
        std::abort();

    eBytes file(data, data + size);
    repairChecksums(file);
    const bool loaded = thePacketLogFile.load(box.write("input.vdxlog", file), error, true);
    if (theLogStore.fileCount() != (loaded ? 2 : 1) || !holdsSoundSample())
        std::abort();
    return 0;
}
