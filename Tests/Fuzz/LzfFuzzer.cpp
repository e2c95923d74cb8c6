// The input is taken both as a compressed stream, on which the decoders must agree, and as data to compress.

#include "Engine/Formats/Lzf.h"

#include <cstdlib>

namespace {

void requireDecodesTo(eByteSpan compressed, const eBytes& expected)
{
    eBytes flat(expected.size());
    flat.resize(lzf_decode(compressed, flat));

    eRingDecoderReader reader;
    reader.init(compressed);
    eBytes ringed(expected.size() + 1);
    const std::size_t first = reader.read(std::span(ringed).first(expected.size() / 3));
    ringed.resize(first + reader.read(std::span(ringed).subspan(first)));
    if (flat != expected || ringed != expected)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const eBytes input(data, data + size);

    eBytes decoded(8 * kLzfWindow);
    eRingDecoderReader reader;
    reader.init(input);
    reader.read(decoded);
    decoded.resize(lzf_decode(input, decoded));
    if (!decoded.empty())
        requireDecodesTo(input, decoded);

    for (const eBytes& plain : {input, decoded}) {
        eBytes compressed(2 * plain.size());
        compressed.resize(lzf_compress(plain, compressed));
        requireDecodesTo(compressed, plain);
        requireDecodesTo(lzuf_compressBlocks(plain), plain);
        requireDecodesTo(lzuf_compressPackets(plain), plain);
    }
    return 0;
}
