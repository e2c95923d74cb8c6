#include "Engine/Base/Trace.h"
#include "Engine/Formats/Lzf.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxStreamDistance = 2045;
constexpr std::size_t kBlockSize = 1024;
constexpr std::size_t kPacketHeadSize = 16;
constexpr std::size_t kFrameSizeUnit = 8;

std::size_t hashOf(const std::uint8_t* bytes)
{
    const std::uint32_t value = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
    return ((value >> 8) - 5 * value) % kLzfHashEntries;
}

/// Writes tokens for as long as they fit.
class eTokenWriter {
public:
    explicit eTokenWriter(std::span<std::uint8_t> output) : m_output(output) {}

    [[nodiscard]] bool fits() const { return m_length <= m_output.size(); }
    [[nodiscard]] std::size_t length() const { return fits() ? m_length : 0; }

    void literals(eByteSpan bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % kLzfMaxLiteralRun == 0)
                put(std::min(bytes.size() - i, kLzfMaxLiteralRun) - 1);
            put(bytes[i]);
        }
    }

    void match(std::size_t length, std::size_t distance)
    {
        put((std::min(length, kLzfLongMatch) + 1) << 3 | (distance - 1) >> 8);
        if (length >= kLzfLongMatch)
            put(length - kLzfLongMatch);
        put(distance - 1);
    }

private:
    void put(std::size_t byte)
    {
        if (m_length < m_output.size())
            m_output[m_length] = static_cast<std::uint8_t>(byte);
        ++m_length;
    }

    std::span<std::uint8_t> m_output;
    std::size_t m_length = 0;
};

/// Finds earlier occurrences within the input itself.
struct eInputHistory {
    eByteSpan input;
    std::vector<std::uint32_t> positions = std::vector<std::uint32_t>(kLzfHashEntries);

    /// Remembers the position, and returns the distance to the last one with the same hash; 0 for none in reach.
    std::size_t enter(std::size_t at)
    {
        std::uint32_t& entry = positions[hashOf(&input[at])];
        const std::size_t distance = at - entry;
        entry = static_cast<std::uint32_t>(at);
        return distance <= kLzfWindow ? distance : 0;
    }

    [[nodiscard]] std::uint8_t before(std::size_t at, std::size_t distance) const { return input[at - distance]; }
};

/// Finds earlier occurrences within a chunk and in the chunks before it.
struct eStreamHistory {
    eByteSpan input;
    lzufState& state;

    std::size_t enter(std::size_t at)
    {
        std::uint16_t& entry = state.positions[hashOf(&input[at])];
        const std::size_t position = state.position + at;
        const std::size_t distance = (position - entry - 1) % kLzfWindow + 1;
        entry = static_cast<std::uint16_t>(position);
        return distance <= std::min(kMaxStreamDistance, position) ? distance : 0;
    }

    // The ring holds the earlier chunks only.
    [[nodiscard]] std::uint8_t before(std::size_t at, std::size_t distance) const
    {
        return distance <= at ? input[at - distance] : state.history[(state.position + at - distance) % kLzfWindow];
    }
};

template <typename History>
std::size_t matchLength(const History& history, std::size_t at, std::size_t distance)
{
    const std::size_t limit = std::min(history.input.size() - at, kLzfMaxMatch);
    std::size_t length = 0;
    while (length < limit && history.before(at + length, distance) == history.input[at + length])
        ++length;
    return length;
}

template <typename History>
std::size_t compress(History history, std::span<std::uint8_t> output)
{
    const eByteSpan input = history.input;
    const auto canStartMatch = [&](std::size_t at) { return at + kLzfMinMatch <= input.size(); };
    eTokenWriter writer(output);
    std::size_t literalStart = 0;
    for (std::size_t at = 0; canStartMatch(at) && writer.fits();) {
        const std::size_t distance = history.enter(at);
        const std::size_t length = distance == 0 ? 0 : matchLength(history, at, distance);
        if (length < kLzfMinMatch) {
            ++at;
            continue;
        }
        writer.literals(input.subspan(literalStart, at - literalStart));
        writer.match(length, distance);
        at += length;
        literalStart = at;
        for (const std::size_t passed : {at - 2, at - 1})
            if (canStartMatch(passed))
                history.enter(passed);
    }
    writer.literals(input.subspan(literalStart));
    return writer.length();
}

/// `chunkSize` tells how much of the remaining input the next chunk takes.
template <typename ChunkSize>
eBytes compressChunks(eByteSpan input, ChunkSize chunkSize)
{
    lzufState state;
    eBytes output;
    while (!input.empty()) {
        const eByteSpan chunk = input.first(std::min(input.size(), chunkSize(input)));
        const std::size_t start = output.size();
        output.resize(start + 2 * chunk.size());
        output.resize(start + lzuf_compressChunk(chunk, std::span(output).subspan(start), state));
        input = input.subspan(chunk.size());
    }
    return output;
}

}  // namespace

std::size_t lzf_compress(eByteSpan input, std::span<std::uint8_t> output)
{
    return compress(eInputHistory{input}, output);
}

void lzuf_init(lzufState& state)
{
    state = {};
}

std::size_t lzuf_compressChunk(eByteSpan input, std::span<std::uint8_t> output, lzufState& state)
{
    const std::size_t length = compress(eStreamHistory{input, state}, output);
    if (length > 0)
        for (const std::uint8_t byte : input)
            state.history[state.position++ % kLzfWindow] = byte;
    return length;
}

eBytes lzuf_compressBlocks(eByteSpan input)
{
    return compressChunks(input, [](eByteSpan) { return kBlockSize; });
}

eBytes lzuf_compressPackets(eByteSpan input)
{
    return compressChunks(input, [&](eByteSpan rest) {
        const std::size_t frame = rest.size() == input.size() ? kPacketHeadSize : 0;
        return frame + 1 < rest.size() ? frame + (rest[frame + 1] + 1) * kFrameSizeUnit : rest.size();
    });
}

std::size_t lzuf_compressOnce(eByteSpan input, std::span<std::uint8_t> output)
{
    lzufState state;
    debugTrace(kLzfTraceRule);
    debugTrace("B lzuf_compressChunk\n");
    const std::size_t length = lzuf_compressChunk(input, output, state);
    debugTrace("A lzuf_compressChunk: %zu -> %zu\n", input.size(), length);
    debugTrace(kLzfTraceRule);
    return length;
}
