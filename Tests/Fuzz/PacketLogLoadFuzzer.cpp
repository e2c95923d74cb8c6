// Appends a packet log to a sound one, which must come to no harm. Every load rebuilds the channel registry, which is
// slow: PacketLogFuzzer.cpp goes through the reading alone, FramesFuzzer.cpp deeper into the packets.

#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "PacketRepair.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Sandbox.h"

#include <cstdlib>

#include <wx/init.h>

namespace {

constexpr int kRpm = 4321;
constexpr std::size_t kHeaderSize = 128;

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
    if (theLogStore.fileCount() != 1 && !thePacketLogFile.load(soundLog, error, false))
        std::abort();

    eBytes file(data, data + size);
    if (size >= kHeaderSize)
        repairPackets(file, kHeaderSize + std::size_t{file[16]} * 16);
    const bool loaded = thePacketLogFile.load(box.write("input.vdxlog", file), error, true);
    if (theLogStore.fileCount() != (loaded ? 2 : 1) || !holdsSoundSample())
        std::abort();
    return 0;
}
