// The parsers of the dictionary packets alone. Without the rebuild of the registry that each input of
// DictionaryFuzzer costs, it runs far faster.
//
// The input is a device type, a firmware version in whole numbers, the length of a user packet, that packet, which
// is read both as E9 and as EE, and a dictionary packet. None of these parsers looks at a checksum.

#include "Engine/Base/ByteReader.h"
#include "Engine/Store/Dictionary/BaseBufferParser.h"
#include "Engine/Store/Dictionary/DictionaryMerge.h"
#include "Engine/Store/Dictionary/UserChannels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    eByteReader input({data, size});
    const eDeviceVersion device{input.u8(), input.u8() * 10};
    const eByteSpan userPacket = input.bytes(input.u8());
    wxString error;
    const std::optional<eBaseBuffer> log = parseBaseBuffer(input.rest(), device, error);
    if (!log)
        return 0;

    eBaseBuffer merged;
    mergeDictionary(merged, *log);
    std::ignore = merged.computeUnassignedIndices();
    theDeviceEntries.clear();
    growUserChannels({}, merged.links);

    std::vector<eDeviceEntry> records;
    parseUserNamesPacket(userPacket, *log, records);
    const eChannelMatcher matcher(*log, records, merged);
    std::ignore = matcher.remapGroups();
    if (const std::optional<eExtendedPacket> extended = parseExtendedPacket(userPacket, *log))
        matcher.applyCookies(*extended, 0);
    return 0;
}
