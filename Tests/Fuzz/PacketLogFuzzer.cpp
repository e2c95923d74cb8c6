// Any bytes as a packet log, plain or gzipped, read as a load reads it before it stores anything: the header and its
// versions, the reserved area, the packets to the end or to damage, and the check of the dictionary. The frames
// behind a sound dictionary are FramesFuzzer.cpp's, a whole load PacketLogLoadFuzzer.cpp's.

#include "Engine/Formats/Packet.h"
#include "Engine/Formats/PacketLogFile.h"
#include "PacketRepair.h"
#include "Support/Sandbox.h"

#include <cstdlib>

#include <wx/init.h>

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kLargestInput = 16 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox box;
    if (size > kLargestInput)
        return 0;

    eBytes file(data, data + size);
    if (size >= kHeaderSize)
        repairPackets(file, kHeaderSize + std::size_t{file[16]} * 16);
    const wxString path = box.write("input.vdxlog", file);

    eBytes packets;
    const wxString error = thePacketLogFile.readPackets(path, false, packets);
    if (!error.empty() && !packets.empty())
        std::abort();
    // The packets that are kept for saving are whole, and back to back.
    for (eByteSpan rest = packets; !rest.empty();) {
        const std::size_t length = rest.size() >= kPacketUnit ? ePacket(rest).announcedLength() : 0;
        if (length == 0 || length > rest.size())
            std::abort();
        rest = rest.subspan(length);
    }
    box.user = {};
    return 0;
}
