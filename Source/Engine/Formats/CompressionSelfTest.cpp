#include "Engine/Formats/CompressionSelfTest.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Trace.h"
#include "Engine/Formats/Lzf.h"
#include "Platform/Paths.h"

#include <cstdlib>

namespace {

constexpr std::size_t kSpareBytes = 16;
constexpr std::uint8_t kDictionaryPacketKind = 0xE3;

wxString testFile(const char* suffix)
{
    return userPath(wxString("lzftest") + suffix);
}

eBytes compressWhole(eByteSpan input)
{
    eBytes output(2 * input.size() + kSpareBytes);
    debugTrace(kLzfTraceRule);
    debugTrace("B lzf_compres\n");
    output.resize(lzf_compress(input, output));
    debugTrace("B lzf_compress: %zu -> %zu\n", input.size(), output.size());
    debugTrace(kLzfTraceRule);
    return output;
}

eBytes compressOneChunk(eByteSpan input)
{
    eBytes output(2 * input.size() + kSpareBytes);
    output.resize(lzuf_compressOnce(input, output));
    return output;
}

struct eRoundTrip {
    eBytes (*compress)(eByteSpan);
    const char* traceFile;
    const char* compressedSuffix;
    const char* decodedSuffix;
    bool needsPackets = false;
};

constexpr eRoundTrip kRoundTrips[] = {
    {compressWhole, "lzf.txt", "_lzf", "_d"},
    {lzuf_compressBlocks, "lzuf_ch.txt", "_lzuf_ch", "_ud_ch"},
    {lzuf_compressPackets, "lzuf_pk.txt", "_lzuf_pk", "_ud_pk", true},
    {compressOneChunk, "lzuf_1.txt", "_lzuf_1", "_ud_1"},
};

/// False when the decoded bytes differ from the input, or when a trace or a result could not be written (each told).
bool survives(const eRoundTrip& trip, const eBytes& input)
{
    bool written = openTraceFile(userPath(trip.traceFile));
    const eBytes compressed = trip.compress(input);
    eBytes decoded(input.size() + kSpareBytes);
    decoded.resize(lzf_decode(compressed, decoded));
    written &= openTraceFile({});

    written &= writeWholeFile(testFile(trip.compressedSuffix), compressed);
    written &= writeWholeFile(testFile(trip.decodedSuffix), decoded);
    return written && decoded == input;
}

}  // namespace

int compressionSelfTest()
{
    debugTrace("result = %i\n", -1);
    // A missing input is reported and taken as an empty one, whose results are empty files.
    const eBytes input = readWholeFile(testFile("raw"));
    ensureFolder(userPath());
    const bool holdsPackets = !input.empty() && input[0] == kDictionaryPacketKind;

    int exitCode = EXIT_SUCCESS;
    for (const eRoundTrip& trip : kRoundTrips)
        if ((!trip.needsPackets || holdsPackets) && !survives(trip, input))
            exitCode = EXIT_FAILURE;
    return exitCode;
}
