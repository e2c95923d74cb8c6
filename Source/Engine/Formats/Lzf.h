// The devices' compression format: literal runs and copies from the last 2048 bytes, with no header or checksum.
//
//   0x00..0x1F  c + 1 literal bytes follow
//   0x20..0xF7  one byte D follows:       copy (c >> 3) - 1 bytes
//   0xF8..0xFF  two bytes E and D follow: copy 30 + E bytes
//
// A copy starts ((c & 7) << 8 | D) + 1 bytes back and may overlap its own output.
#pragma once

#include "Engine/Base/Bytes.h"

#include <array>
#include <cstddef>

constexpr std::size_t kLzfWindow = 2048;
constexpr std::size_t kLzfHashEntries = 65536;
constexpr std::size_t kLzfMaxLiteralRun = 32;
constexpr std::size_t kLzfMinMatch = 3;
constexpr std::size_t kLzfLongMatch = 30;  ///< from this length on a copy takes the three-byte form
constexpr std::size_t kLzfMaxMatch = 285;
constexpr const char* kLzfTraceRule = "=====================================\n";

/// The last bytes of a stream, each at its position modulo the size.
using eLzfRing = std::array<std::uint8_t, kLzfWindow>;

/// The compressed length, or 0 when the input is empty or the result does not fit.
[[nodiscard]] std::size_t lzf_compress(eByteSpan input, std::span<std::uint8_t> output);

/// What the streaming compressor remembers between chunks.
struct lzufState {
    std::vector<std::uint16_t> positions = std::vector<std::uint16_t>(kLzfHashEntries);
    eLzfRing history{};
    std::size_t position = 0;
};

/// Starts a new stream. A state that was just constructed is at the start already.
void lzuf_init(lzufState& state);

/// Like `lzf_compress`, but may refer to earlier chunks: the results of consecutive calls make one stream. A chunk
/// that does not fit is not consumed.
[[nodiscard]] std::size_t lzuf_compressChunk(eByteSpan input, std::span<std::uint8_t> output, lzufState& state);

/// One stream, compressed in chunks of 1024 bytes.
[[nodiscard]] eBytes lzuf_compressBlocks(eByteSpan input);

/// One stream, compressed as a device does it: a 16-byte head with the first data frame, then frame by frame.
[[nodiscard]] eBytes lzuf_compressPackets(eByteSpan input);

/// One stream, compressed as a single chunk. The result is as for `lzf_compress`.
[[nodiscard]] std::size_t lzuf_compressOnce(eByteSpan input, std::span<std::uint8_t> output);

/// The decoded length, or 0 with errno E2BIG when it does not fit and EINVAL when the input is malformed.
[[nodiscard]] std::size_t lzf_decode(eByteSpan input, std::span<std::uint8_t> output);

/// Like `lzf_decode`, but writes from `outputStart` on, and copies may reach into the part of `window` before it.
[[nodiscard]] std::size_t lzf_decodeWindow(eByteSpan input, std::span<std::uint8_t> window, std::size_t outputStart);

/// Decodes whole tokens into the ring until `wanted` bytes are there, but never so many that they would overwrite
/// each other. Returns their number, or 0 with errno EINVAL and `sourcePosition` unchanged for malformed input.
[[nodiscard]] std::size_t ringDecompress(eByteSpan source, std::size_t& sourcePosition, eLzfRing& ring,
                                         std::size_t streamPosition, std::size_t wanted);

/// Reads a compressed stream piece by piece, holding no more of it than the ring.
class eRingDecoderReader {
public:
    /// The source must outlive the reading.
    void init(eByteSpan source);

    /// Fills the destination and returns the count, which is smaller only at the end of the stream or at damage.
    std::size_t read(std::span<std::uint8_t> destination);

private:
    eByteSpan m_source;
    std::size_t m_sourcePosition = 0;
    std::size_t m_unread = 0;
    std::size_t m_delivered = 0;
    eLzfRing m_ring{};
};
