#include "Engine/Video/Mp4Track.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/Files.h"

#include <algorithm>
#include <functional>

namespace {

// Far above what a camera writes: it gives one payload of some kilobytes a second.
constexpr std::size_t kMaxPayloads = 1'000'000;
constexpr std::uint32_t kMaxPayloadBytes = 16 << 20;
constexpr std::int64_t kMaxTableBytes = 16 << 20;

constexpr std::int64_t kShortHeaderBytes = 8;
constexpr std::int64_t kLongHeaderBytes = 16;
constexpr std::uint64_t kSizeToTheEnd = 0;
constexpr std::uint64_t kSizeFollows = 1;
constexpr std::size_t kVersionAndFlagsBytes = 4;

/// Where the content of a box lies. A box that is missing is empty.
struct eBox {
    std::FILE* file = nullptr;
    std::int64_t start = 0;
    std::int64_t end = 0;

    /// The first child of that type which `accepts` takes.
    [[nodiscard]] eBox child(std::string_view type, const std::function<bool(const eBox&)>& accepts = {}) const
    {
        for (std::int64_t position = start; end - position >= kShortHeaderBytes;) {
            const eBytes bytes = readBytesAt(file, position, std::min(kLongHeaderBytes, end - position));
            eByteReader header(bytes);
            std::uint64_t size = header.u32();
            const std::string_view found = asText(header.bytes(4));
            const auto room = static_cast<std::uint64_t>(end - position);
            if (size == kSizeFollows)
                size = header.u64();
            else if (size == kSizeToTheEnd)
                size = room;
            if (!header.ok() || size < header.position() || size > room)
                break;

            const eBox box{file, position + static_cast<std::int64_t>(header.position()),
                           position + static_cast<std::int64_t>(size)};
            if (found == type && (!accepts || accepts(box)))
                return box;
            position = box.end;
        }
        return {file};
    }

    [[nodiscard]] bool isEmpty() const { return start == end; }
    [[nodiscard]] eBytes content() const { return readBytesAt(file, start, std::min(end - start, kMaxTableBytes)); }

    [[nodiscard]] bool hasCodeAt(std::int64_t offset, std::string_view code) const
    {
        return end - start >= offset + std::ssize(code) &&
               asText(readBytesAt(file, start + offset, code.size())) == code;
    }
};

bool isTelemetryTrack(const eBox& track)
{
    constexpr int kHandlerTypeOffset = 8;
    constexpr int kFirstFormatOffset = 12;
    const eBox media = track.child("mdia");
    return media.child("hdlr").hasCodeAt(kHandlerTypeOffset, "meta") &&
           media.child("minf").child("stbl").child("stsd").hasCodeAt(kFirstFormatOffset, "gpmd");
}

/// Units a second.
std::uint32_t readTimeScale(const eBox& mediaHeader)
{
    const eBytes bytes = mediaHeader.content();
    eByteReader input(bytes);
    const std::size_t dateBytes = input.u8() == 1 ? 8 : 4;
    input.seek(kVersionAndFlagsBytes + 2 * dateBytes);
    return input.u32();
}

/// The numbers of a table's entries, one after another; of fewer entries than it claims if the box ends before.
template <typename Number = std::uint32_t>
std::vector<std::uint64_t> readTable(eByteReader input, std::size_t numbersPerEntry)
{
    const std::size_t claimed = input.u32();
    const std::size_t entries = std::min(claimed, input.remaining() / (sizeof(Number) * numbersPerEntry));
    std::vector<std::uint64_t> numbers(entries * numbersPerEntry);
    for (std::uint64_t& number : numbers)
        number = input.read<Number>();
    return numbers;
}

template <typename Number = std::uint32_t>
std::vector<std::uint64_t> readTable(const eBox& box, std::size_t numbersPerEntry)
{
    const eBytes bytes = box.content();
    eByteReader input(bytes);
    input.skip(kVersionAndFlagsBytes);
    return readTable<Number>(input, numbersPerEntry);
}

std::vector<std::uint64_t> readSizes(const eBox& box, std::int64_t fileBytes)
{
    const eBytes bytes = box.content();
    eByteReader input(bytes);
    input.skip(kVersionAndFlagsBytes);
    const std::uint32_t commonSize = input.u32();
    if (commonSize == 0)
        return readTable(input, 1);
    const auto count =
        std::min<std::size_t>({input.u32(), static_cast<std::size_t>(fileBytes / commonSize), kMaxPayloads});
    std::vector<std::uint64_t> sizes(count, commonSize);
    return sizes;
}

/// Samples lie one behind the other in chunks. A run of chunks is {first chunk from 1, samples in each, format}.
std::vector<eTrackPayload> placePayloads(const eBox& tables, std::int64_t fileBytes)
{
    constexpr std::size_t kRunNumbers = 3;
    const std::vector<std::uint64_t> sizes = readSizes(tables.child("stsz"), fileBytes);
    const std::vector<std::uint64_t> runs = readTable(tables.child("stsc"), kRunNumbers);
    const eBox longOffsets = tables.child("co64");
    const std::vector<std::uint64_t> chunks =
        longOffsets.isEmpty() ? readTable(tables.child("stco"), 1) : readTable<std::uint64_t>(longOffsets, 1);

    const auto fileEnd = static_cast<std::uint64_t>(fileBytes);
    std::vector<eTrackPayload> payloads;
    std::uint64_t totalBytes = 0;
    std::uint64_t samplesPerChunk = 0;
    std::size_t nextRun = 0;
    for (std::size_t chunk = 0; chunk < chunks.size(); ++chunk) {
        for (; nextRun < runs.size() && runs[nextRun] <= chunk + 1; nextRun += kRunNumbers)
            samplesPerChunk = runs[nextRun + 1];
        std::uint64_t offset = chunks[chunk];
        for (std::uint64_t i = 0; i < samplesPerChunk; ++i) {
            if (payloads.size() == std::min(sizes.size(), kMaxPayloads))
                return payloads;
            const std::uint64_t size = sizes[payloads.size()];
            totalBytes += size;
            if (size > kMaxPayloadBytes || totalBytes > fileEnd || offset > fileEnd - size)
                return payloads;
            payloads.push_back({static_cast<std::int64_t>(offset), static_cast<std::uint32_t>(size)});
            offset += size;
        }
    }
    return payloads;
}

/// `runs` holds pairs of a number of samples and the duration of each.
void timePayloads(std::vector<eTrackPayload>& payloads, const std::vector<std::uint64_t>& runs, double timeScale)
{
    std::size_t timed = 0;
    std::uint64_t time = 0;
    for (std::size_t run = 0; run < runs.size(); run += 2) {
        for (std::uint64_t i = 0; i < runs[run] && timed < payloads.size(); ++i, ++timed) {
            payloads[timed].startTime = static_cast<double>(time) / timeScale;
            time += runs[run + 1];
            payloads[timed].endTime = static_cast<double>(time) / timeScale;
        }
    }
    payloads.resize(timed);
}

}  // namespace

std::vector<eTrackPayload> findTelemetryPayloads(std::FILE* file)
{
    const eBox whole{file, 0, fileSize(file)};
    const eBox media = whole.child("moov").child("trak", isTelemetryTrack).child("mdia");
    const std::uint32_t timeScale = readTimeScale(media.child("mdhd"));
    if (timeScale == 0)
        return {};

    const eBox tables = media.child("minf").child("stbl");
    std::vector<eTrackPayload> payloads = placePayloads(tables, whole.end);
    timePayloads(payloads, readTable(tables.child("stts"), 2), timeScale);
    return payloads;
}

eBytes readBytesAt(std::FILE* file, std::int64_t offset, std::size_t count)
{
    eBytes bytes(count);
    if (count == 0 || fseeko(file, offset, SEEK_SET) != 0 || std::fread(bytes.data(), 1, count, file) != count)
        return {};
    return bytes;
}
