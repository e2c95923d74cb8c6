#include "Engine/Base/ByteReader.h"
#include "Engine/Formats/Lzf.h"

#include <algorithm>
#include <cerrno>

namespace {

/// The last token may overshoot what is wanted; all of it must still fit the ring.
constexpr std::size_t kMaxRingRequest = kLzfWindow - (kLzfMaxMatch - 1);

struct eToken {
    std::size_t length = 0;
    std::size_t distance = 0;  ///< 0 for a literal run
    eByteSpan literals;
};

/// A token that is cut short leaves the reader failed.
eToken readToken(eByteReader& input)
{
    const std::size_t control = input.u8();
    if (control < kLzfMaxLiteralRun)
        return {control + 1, 0, input.bytes(control + 1)};
    std::size_t length = (control >> 3) - 1;
    if (length == kLzfLongMatch)
        length += input.u8();
    return {length, ((control & 7) << 8 | input.u8()) + 1, {}};
}

std::size_t fail(int error)
{
    errno = error;
    return 0;
}

}  // namespace

std::size_t lzf_decode(eByteSpan input, std::span<std::uint8_t> output)
{
    return lzf_decodeWindow(input, output, 0);
}

std::size_t lzf_decodeWindow(eByteSpan input, std::span<std::uint8_t> window, std::size_t outputStart)
{
    eByteReader tokens(input);
    std::size_t at = outputStart;
    while (tokens.has(1)) {
        const eToken token = readToken(tokens);
        const bool isCutMatch = !tokens.ok() && token.distance > 0;
        if (!isCutMatch && at + token.length > window.size())
            return fail(E2BIG);
        if (!tokens.ok() || token.distance > at)
            return fail(EINVAL);
        for (std::size_t i = 0; i < token.length; ++i, ++at)
            window[at] = token.distance == 0 ? token.literals[i] : window[at - token.distance];
    }
    return at - outputStart;
}

std::size_t ringDecompress(eByteSpan source, std::size_t& sourcePosition, eLzfRing& ring, std::size_t streamPosition,
                           std::size_t wanted)
{
    eByteReader tokens(source);
    tokens.seek(sourcePosition);
    const std::size_t end = streamPosition + std::min(wanted, kMaxRingRequest);
    std::size_t at = streamPosition;
    while (tokens.has(1) && at < end) {
        const eToken token = readToken(tokens);
        if (!tokens.ok() || token.distance > at)
            return fail(EINVAL);
        for (std::size_t i = 0; i < token.length; ++i, ++at)
            ring[at % kLzfWindow] = token.distance == 0 ? token.literals[i] : ring[(at - token.distance) % kLzfWindow];
    }
    sourcePosition = tokens.position();
    return at - streamPosition;
}

void eRingDecoderReader::init(eByteSpan source)
{
    *this = {};
    m_source = source;
}

std::size_t eRingDecoderReader::read(std::span<std::uint8_t> destination)
{
    for (std::size_t count = 0; count < destination.size(); ++count) {
        if (m_unread == 0)
            m_unread = ringDecompress(m_source, m_sourcePosition, m_ring, m_delivered, destination.size() - count);
        if (m_unread == 0) {
            // A failed decode has spoilt the ring, so there is no trying again.
            m_sourcePosition = m_source.size();
            return count;
        }
        destination[count] = m_ring[m_delivered++ % kLzfWindow];
        --m_unread;
    }
    return destination.size();
}
