#include "Engine/Formats/LogRequest.h"

#include "Engine/Store/Dictionary/PacketIds.h"

#include <numeric>

namespace {

constexpr std::size_t kRequestHeadSize = 8;
constexpr std::size_t kLongestProfile = 6248;
constexpr std::size_t kUnusedProfileBytes = 8;
constexpr int kPieces = 5;  // into which the 10 Hz and the 5 Hz channels are divided

constexpr std::array kFrequencies{kFrequency500Hz, kFrequency250Hz, kFrequency100Hz, kFrequency50Hz,
                                  kFrequency25Hz,  kFrequency10Hz,  kFrequency5Hz,   kFrequency1Hz};

/// Each rate lists its 32-bit entries first, then its 16-bit and its 8-bit ones.
constexpr std::array kSampleBytes{4, 2, 1};
using EntryCounts = std::array<int, kSampleBytes.size()>;
using Entries = std::vector<eSampleRun>;

/// A profile as the device states it. A share is the number of ids in one piece of a slow rate.
struct eProfileRecord {
    Entries fast, tenHertz, fiveHertz, oneHertz;
    std::array<int, kPieces> tenHertzShares{};
    std::array<int, kPieces> fiveHertzShares{};
    std::array<int, kFramesPerSecond> oneHertzShares{};
};

void readWords(eByteReader& input, std::span<int> words)
{
    for (int& word : words)
        word = input.u16();
}

/// A slow group has its `frequencyIndex` whatever its entries say; the fast group passes none.
bool readEntries(eByteReader& input, const EntryCounts& counts, std::optional<int> frequencyIndex, Entries& entries)
{
    for (std::size_t width = 0; width < counts.size(); ++width) {
        for (int i = 0; i < counts[width]; ++i) {
            const int idAndCode = input.u16();
            const eIdRun run{idAndCode >> 4, input.u8(), frequencyIndex.value_or(kFrequencies[idAndCode & 7])};
            if (!input.ok() || run.firstId + run.idCount > kPacketIdCount ||
                (!frequencyIndex && run.frequencyIndex > kFrequency25Hz))
                return false;
            if (run.idCount > 0)
                entries.push_back({run, kSampleBytes[width]});
        }
    }
    return true;
}

std::optional<eProfileRecord> readProfile(eByteReader& request)
{
    const std::size_t length = eByteReader(request.rest()).u16();
    eByteReader input(request.bytes(length));
    input.skip(sizeof(std::uint16_t));

    std::array<EntryCounts, 4> counts{};
    for (EntryCounts& group : counts)
        readWords(input, group);
    eProfileRecord record;
    readWords(input, record.tenHertzShares);
    readWords(input, record.fiveHertzShares);
    readWords(input, record.oneHertzShares);
    input.skip(kUnusedProfileBytes);

    if (input.ok() && length <= kLongestProfile && readEntries(input, counts[0], std::nullopt, record.fast) &&
        readEntries(input, counts[1], kFrequency10Hz, record.tenHertz) &&
        readEntries(input, counts[2], kFrequency5Hz, record.fiveHertz) &&
        readEntries(input, counts[3], kFrequency1Hz, record.oneHertz))
        return record;
    return std::nullopt;
}

bool isWithinReach(int offset)
{
    return offset < static_cast<int>(kLargestFrame);
}

/// Tick after tick, a frame holds one reading of every entry that is due.
eFrameLayout layOutFast(Entries entries)
{
    int offset = 0;
    for (int tick = 0; tick < kTicksPerFrame; ++tick) {
        for (eSampleRun& run : entries) {
            if (const int interval = theTicksPerSample[run.frequencyIndex]; tick % interval == 0) {
                run.offsets[tick / interval] = offset;
                offset += run.readingBytes();
            }
        }
    }
    std::erase_if(entries, [](const eSampleRun& run) { return !isWithinReach(run.offsets[0]); });
    return {std::move(entries), offset};
}

/// Passes over `skip` ids of the entries and takes the next `quota`, going through the list `rounds` times at most.
Entries takeIds(const Entries& entries, int skip, int quota, std::size_t rounds)
{
    Entries taken;
    for (std::size_t visit = 0; quota > 0 && visit < rounds * entries.size(); ++visit) {
        const eSampleRun& entry = entries[visit % entries.size()];
        if (entry.idCount <= skip) {
            skip -= entry.idCount;
            continue;
        }
        eSampleRun& run = taken.emplace_back(entry);
        run.firstId += skip;
        run.idCount = std::min(entry.idCount - skip, quota);
        quota -= run.idCount;
        skip = 0;
    }
    return taken;
}

int idsBefore(std::span<const int> shares, int piece)
{
    return std::accumulate(shares.begin(), shares.begin() + piece, 0);
}

void appendRuns(eFrameLayout& layout, const Entries& runs)
{
    for (const eSampleRun& run : runs) {
        if (isWithinReach(layout.end))
            layout.runs.emplace_back(run).offsets[0] = layout.end;
        layout.end += run.readingBytes();
    }
}

eFrameLayout layOutSlow(const eProfileRecord& record, int sequence, int start, const eIdBlocks& idBlocks)
{
    // Two 10 Hz pieces go into a frame, so that five frames carry each twice; the last is followed by the first.
    const int first = 2 * sequence % kPieces;
    Entries tenHertz = takeIds(record.tenHertz, idsBefore(record.tenHertzShares, first),
                               record.tenHertzShares[first] + record.tenHertzShares[(first + 1) % kPieces], 2);
    for (eSampleRun& run : tenHertz)
        run.sampleBytes = std::min(idBlocks.sampleBytes(run.firstId), 4);

    const int piece = sequence % kPieces;
    eFrameLayout layout{.end = start};
    appendRuns(layout, tenHertz);
    appendRuns(layout,
               takeIds(record.fiveHertz, idsBefore(record.fiveHertzShares, piece), record.fiveHertzShares[piece], 1));
    appendRuns(layout, takeIds(record.oneHertz, idsBefore(record.oneHertzShares, sequence),
                               record.oneHertzShares[sequence], 1));
    return layout;
}

}  // namespace

std::optional<eLogRequest> decodeLogRequest(const ePacket& packet, const eIdBlocks& idBlocks)
{
    eByteReader input(packet.content());
    input.skip(kRequestHeadSize);

    eLogRequest request{.crc = packet.crc()};
    for (eLogProfile& profile : request.profiles) {
        const std::optional<eProfileRecord> record = readProfile(input);
        if (!record)
            return std::nullopt;
        profile.fast = layOutFast(record->fast);
        for (int sequence = 0; sequence < kFramesPerSecond; ++sequence)
            profile.slow[sequence] = layOutSlow(*record, sequence, profile.fast.end, idBlocks);
    }
    return request;
}
