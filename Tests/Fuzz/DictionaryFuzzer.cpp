// The dictionary packets of a few appended logs.
//
// The input is a series of records: a device type, a firmware version in whole numbers, a 16-bit length and a
// packet. E9 and EE packets belong to the current log; any other begins the next. Sizes and checksums are repaired,
// and an E3 packet with an odd firmware version is compressed here, so that mutations reach the parser.

#include "Engine/Base/ByteReader.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/Dictionary/DeviceDictionary.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/DictionaryWriter.h"
#include "Support/Sandbox.h"

#include <cstdlib>

namespace {

constexpr std::size_t kHeadSize = 6;
constexpr int kMaxLogs = 3;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

/// What the frame decoder relies on: each id feeds a described slot of its own width.
void checkSlots(const eIdRemap& idRemap)
{
    const eIdBlocks& blocks = theDeviceDictionary.idBlocks();
    for (int id = 0; id < kPacketIdCount; ++id) {
        if (idRemap[id] != kUnmappedId)
            require(static_cast<int>(sampleWidthOfSlot(idRemap[id])) == blocks.sampleBytes(id));
    }
    const eBaseBuffer& merged = theDeviceDictionary.mergedPart();
    for (const eDictEntry& entry : merged.entries) {
        if (!entry.isArray)
            require(theLogMap.channel(entry.ch).shortName == entry.name);
    }
}

bool beginLog(eIdRemap& idRemap, const eLogHeader& header, const eBytes& packet)
{
    if (theLogStore.fileCount() > 0)
        theLogStore.endLogFile();
    const bool acceptable = theDeviceDictionary.whyRefused(header, packet, true).empty();
    theLogStore.beginLogFile("fuzz.vdxlog", header, true);
    require(theDeviceDictionary.readBaseBufferPacket(idRemap, packet) == acceptable);
    return acceptable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eSandbox isolation;
    isolation.user.warnings.clear();
    theLogStore.clear();

    eIdRemap idRemap{};
    bool hasDictionary = false;
    for (eByteReader input({data, size}); theLogStore.fileCount() <= kMaxLogs;) {
        eLogHeader header{};
        header[5] = input.u8();
        const int firmware = input.u8();
        header[12] = static_cast<std::uint8_t>(firmware * 10 >> 8);
        header[13] = static_cast<std::uint8_t>(firmware * 10);
        const std::size_t length = input.u16();
        const eByteSpan bytes = input.bytes(std::min(length, input.remaining()));
        if (bytes.size() < kHeadSize)
            break;

        const eBytes raw(bytes.begin(), bytes.end());
        const eBytes packet = sealedPacket(raw[0] == 0xE3 && firmware % 2 == 1 ? compressedDictionary(raw) : raw);
        if (raw[0] != 0xE9 && raw[0] != 0xEE)
            hasDictionary = beginLog(idRemap, header, packet);
        else if (hasDictionary && raw[0] == 0xE9)
            theDeviceDictionary.readUserNamesPacket(idRemap, packet);
        else if (hasDictionary)
            theDeviceDictionary.readExtendedPacket(packet);
        if (hasDictionary)
            checkSlots(idRemap);
    }
    return 0;
}
