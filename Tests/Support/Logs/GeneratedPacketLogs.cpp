// The account of a packet log follows the frames as the device defines them: a run of ids carries, for each of its
// samples in turn, every id's bytes in id order; one byte an id below the first wide id, two from there on, so that
// a 32-bit channel takes two ids and a 16-byte one eight. An id that starts no channel, and a wide channel that the
// run cuts off, bring nothing. Every frame starts 20 ticks after the one before, or later by the frames that its
// sequence number says were lost; each appended log starts on the next multiple of 300000 ticks. A frame laid out by
// a log request reads its fast entries tick after tick and then its share of the slow ones. A channel that the user
// names on the device goes to the first record of its entry that has that name, or else to the first free one.

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Text.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Formats/PacketDecoder.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/DictionaryWriter.h"
#include "Support/Logs/ExpectedStore.h"
#include "Support/Logs/GeneratedLogs.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Logs/PacketWriter.h"
#include "Support/Logs/RandomChoices.h"
#include "Support/Sandbox.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>

#include <zlib.h>

namespace {

using enum eSpecType;

struct eFrameRate {
    int hertz = 25;
    int frequencyIndex = 5;
    int samplesPerFrame = 1;

    /// Frames from one sample to the next, for the rates slower than the frames.
    [[nodiscard]] int period() const { return hertz >= 25 ? 1 : 25 / hertz; }
};

const std::vector<eFrameRate> kFrameRates{{500, 0, 20}, {250, 1, 10}, {125, 2, 5}, {50, 4, 2},
                                          {25, 5, 1},   {5, 8, 1},    {1, 9, 1}};

constexpr int kFrameTicks = 20;
constexpr int kSequences = 25;
constexpr int kIds = 4096;
constexpr std::size_t kLargestFrame = 1024;
constexpr int kMostRuns = 255;
constexpr int kLogSpacing = 300000;

const std::vector<eSpecType> kTypes{U8, S8, U16, S16, Bool, U32, S32, U8x16};
const std::vector<eSpecType> kListTypes{U8, S8, U16, S16, Bool, U32, S32};
const std::vector<int> kDictionaryVersions{3, 4, 10, 19, 20, 21, 25};
const std::vector<int> kFileVersions{2, 3, 5, 10, 22, 23, 24, 25, 26};
const std::vector<int> kDeviceTypes{0, 1, 2, 4, 5};
const std::vector<std::string> kExtensions{".vdxlog", ".rkulog", ".zormaxlog", ".zormaxdlog", ".tracemilllog"};
const std::vector<std::string> kUnits{"km/h", "bar", "rpm", "V"};

/// Everything that the logs of one case may hold. A name keeps its type in every log, as a device's do.
struct ePool {
    std::vector<eEnumSpec> enums;
    std::vector<eStructSpec> structs;  ///< for dictionaries from version 20
    std::vector<eGroupSpec> groups;
    bool hasOldGear = false;  ///< the ECU's gear, which old firmware of device type 2 logs as u16 for an s16
};

ePool makePool(eRandom& random)
{
    ePool pool;
    for (int list = between(random, 0, 3); list > 0; --list) {
        eEnumSpec enumeration{"list" + std::to_string(list), anyOf(random, kListTypes)};
        enumeration.isBitfield = chance(random, 0.4);
        for (int value = 0, count = between(random, 0, 4); value < count; ++value)
            enumeration.values.emplace_back(enumeration.type == Bool ? value % 2 : value, "v" + std::to_string(value));
        pool.enums.push_back(enumeration);
    }
    for (int index = between(random, 0, 2); index > 0; --index) {
        eStructSpec definition{"struct" + std::to_string(index)};
        for (int field = 0, count = between(random, 1, 3); field < count; ++field) {
            const bool isOwnName = field == 0 && chance(random, 0.3);
            definition.fields.push_back({isOwnName ? "^" : "f" + std::to_string(field), anyOf(random, kTypes)});
        }
        pool.structs.push_back(definition);
    }
    for (int group = between(random, 1, 4); group > 0; --group) {
        eGroupSpec spec{"Group " + std::to_string(group), "g" + std::to_string(group) + "."};
        for (int index = 0, count = between(random, 0, 12); index < count; ++index) {
            eChannelSpec channel;
            const bool isArray = chance(random, 0.2);
            channel.name = (isArray ? "a" : "c") + std::to_string(index) + (isArray ? "_$" : "");
            if (!isArray && !pool.structs.empty() && chance(random, 0.1)) {
                channel.name = "s" + std::to_string(index);
                channel.structName = anyOf(random, pool.structs).name;
            } else if (!pool.enums.empty() && chance(random, 0.15))
                channel.enumName = anyOf(random, pool.enums).name;
            else
                channel.type = anyOf(random, kTypes);
            if (isArray)
                channel.count = between(random, 1, 4);
            if (chance(random, 0.5))
                channel.div = between(random, 1, 1000);
            if (chance(random, 0.3))
                channel.mult = between(random, 1, 100);
            if (chance(random, 0.3))
                channel.ofs = between(random, -100, 100);
            if (chance(random, 0.3))
                channel.unit = anyOf(random, kUnits);
            if (chance(random, 0.2))
                channel.friendlyName = "Friendly " + std::to_string(index) + (isArray ? " $" : "");
            channel.hexadecimal = chance(random, 0.1);
            spec.channels.push_back(channel);
        }
        pool.groups.push_back(spec);
    }
    if (chance(random, 0.25)) {
        pool.groups.push_back({"ECU", "ecu.", {{"gear", U16}, {"rpm", U16}}});
        pool.hasOldGear = chance(random, 0.5);
    }
    if (chance(random, 0.5)) {
        // Channels that the user names on the device; their samples follow the names from log to log.
        eChannelSpec linked{
            .name = "ain$", .type = anyOf(random, kListTypes), .count = between(random, 2, 6), .link = 0};
        anyOf(random, pool.groups).channels.push_back(linked);
    }
    return pool;
}

/// A channel's samples in one run of one frame.
struct eCarried {
    std::string name;
    int frequencyIndex = 0;
    std::vector<eExpectedSample> samples;
};

struct eFrame {
    std::size_t end = 0;  ///< in the file
    int sequence = 0;     ///< as the reader takes it: up to 24
    std::vector<eCarried> carried;
};

struct eLog {
    eDeviceSpec device;
    eHeaderSpec header;
    std::vector<ePacketChannel> channels;
    std::vector<eFrameRate> rates;  ///< of each channel
    int wideIdStart = 0;
    int start16 = 0;          ///< the first id of the 16-bit block
    bool isProfiled = false;  ///< most frames are laid out by a log request
    std::vector<eFrame> frames;
    eBytes bytes;
    std::vector<std::pair<std::size_t, std::size_t>> packets;  ///< where each lies in `bytes`
    std::size_t cut = 0;                                       ///< the length of the packets; less when the file is cut
    bool gzipped = false;
    eBytes file;  ///< as it is written: `bytes`, or those gzipped and perhaps cut
    std::string extension;

    /// The user's channels: the element of each, the names given to them, and from which frame on they count.
    std::map<std::string, int> userElements;
    std::string userChannelName;  ///< with its prefix and "$"
    std::vector<std::string> userNames;
    std::size_t namesFrame = 0;
    std::size_t namesEnd = 0;  ///< in the file; 0 for none
};

const std::vector<std::string> kUserNames{"Oil temp", "Fuel press", "Boost", "Lambda", "Brake", "Steer", "Damper"};

bool isSignedType(eSpecType type)
{
    return type == S8 || type == S16 || type == S32 || type == Bool;
}

/// The value that the store must give back for these bytes of a sample, most significant first.
eExpectedSample expectedSample(const std::vector<std::uint8_t>& bytes, const ePacketChannel& channel)
{
    eExpectedSample sample;
    if (channel.sampleBytes == 16) {
        std::copy(bytes.begin(), bytes.end(), sample.bytes.begin());
        return sample;
    }
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << 8 | byte;
    const bool isSigned = isSignedType(channel.spec.type);
    switch (channel.sampleBytes) {
    case 1: sample.value = isSigned ? static_cast<std::int8_t>(value) : static_cast<int>(value); break;
    case 2: sample.value = isSigned ? static_cast<std::int16_t>(value) : static_cast<int>(value); break;
    default: sample.value = static_cast<std::int32_t>(value); break;
    }
    return sample;
}

eDeviceSpec logDevice(eRandom& random, const ePool& pool)
{
    eDeviceSpec device;
    device.enums = pool.enums;
    device.version = anyOf(random, kDictionaryVersions);
    if (device.version >= 20)
        device.structs = pool.structs;
    std::vector<eGroupSpec> groups;
    for (const eGroupSpec& group : pool.groups) {
        if (!chance(random, 0.8))
            continue;
        eGroupSpec taken{group.name, group.prefix};
        for (const eChannelSpec& channel : group.channels) {
            if (chance(random, 0.75) && (channel.structName.empty() || device.version >= 20))
                taken.channels.push_back(channel);
        }
        if (chance(random, 0.3))
            std::shuffle(taken.channels.begin(), taken.channels.end(), random);
        groups.push_back(taken);
    }
    if (chance(random, 0.3))
        std::shuffle(groups.begin(), groups.end(), random);
    device.groups.insert(device.groups.end(), groups.begin(), groups.end());
    device.compressed = chance(random, 0.3);
    return device;
}

/// Where each id lies: the index of the channel that it starts, or -1.
std::vector<int> channelStarts(const eLog& log)
{
    std::vector<int> starts(kIds, -1);
    for (std::size_t index = 0; index < log.channels.size(); ++index)
        starts.at(static_cast<std::size_t>(log.channels[index].id)) = static_cast<int>(index);
    return starts;
}

struct eRun {
    int first = 0;
    int end = 0;
    eFrameRate rate;
};

struct eEncodedRun {
    eRunSpec spec;
    eBytes data;
    std::vector<eCarried> carried;
};

class eFrameMaker {
public:
    eFrameMaker(eRandom& random, const eLog& log) : m_random(random), m_log(log), m_starts(channelStarts(log))
    {
        for (std::size_t index = 0; index < log.channels.size(); ++index) {
            const eFrameRate& rate = log.rates[index];
            m_phases.push_back(between(random, 0, rate.period() - 1));
            const int silentFrom = chance(random, 0.1) ? between(random, 0, 60) : -1;
            m_silences.emplace_back(silentFrom, silentFrom + between(random, 1, 40));
        }
        if (chance(random, 0.5))
            m_layouts.resize(static_cast<std::size_t>(between(random, 1, 6)));
    }

    /// A device sends the same few lists of runs over and over: those of some logs come round in turn, and now and
    /// then one changes.
    [[nodiscard]] bool isSteady() const { return !m_layouts.empty(); }

    /// The frame's runs, encoded, up to what fits into a frame.
    [[nodiscard]] std::vector<eEncodedRun> runsOf(int frame)
    {
        std::vector<eRun> runs;
        if (isSteady()) {
            std::optional<std::vector<eRun>>& layout = m_layouts[static_cast<std::size_t>(frame) % m_layouts.size()];
            if (!layout || chance(m_random, 0.03))
                layout = layoutOf(frame);
            runs = *layout;
        } else {
            runs = layoutOf(frame);
        }

        std::vector<eEncodedRun> encoded;
        for (const eRun& run : runs)
            encoded.push_back(encode(run));
        return encoded;
    }

private:
    [[nodiscard]] std::vector<eRun> layoutOf(int frame)
    {
        std::vector<eRun> runs;
        std::optional<eRun> current;
        for (std::size_t index = 0; index < m_log.channels.size(); ++index) {
            const ePacketChannel& channel = m_log.channels[index];
            const eFrameRate& rate = m_log.rates[index];
            const auto [silentFrom, silentUntil] = m_silences[index];
            if (frame % rate.period() != m_phases[index] || (frame >= silentFrom && frame < silentUntil))
                continue;
            if (current && current->end == channel.id && current->rate.hertz == rate.hertz &&
                isWide(channel.id) == isWide(current->first) && !chance(m_random, 0.15)) {
                current->end = channel.id + channel.idCount;
                continue;
            }
            if (current)
                runs.push_back(*current);
            current = eRun{channel.id, channel.id + channel.idCount, rate};
        }
        if (current)
            runs.push_back(*current);

        for (eRun& run : runs)
            reshape(run);
        if (chance(m_random, 0.05)) {
            const bool wide = m_log.wideIdStart == 0 || chance(m_random, 0.5);
            const int start = wide ? m_log.wideIdStart : 0;
            const int end = wide ? kIds : m_log.wideIdStart;
            const int first = between(m_random, start, end - 1);
            runs.push_back({first, std::min(end, first + between(m_random, 1, 24)), anyOf(m_random, kFrameRates)});
        }
        if (!runs.empty() && chance(m_random, 0.03))
            runs.push_back(anyOf(m_random, runs));
        if (chance(m_random, 0.2))
            std::shuffle(runs.begin(), runs.end(), m_random);
        return runs;
    }

    [[nodiscard]] bool isWide(int id) const { return id >= m_log.wideIdStart; }

    /// Runs that reach beyond their channels, stop inside one, or begin inside one.
    void reshape(eRun& run)
    {
        const int start = isWide(run.first) ? m_log.wideIdStart : 0;
        const int end = isWide(run.first) ? kIds : m_log.wideIdStart;
        if (chance(m_random, 0.08))
            run.end = std::min(end, run.end + between(m_random, 1, 3));
        if (run.end - run.first > 1 && chance(m_random, 0.05))
            --run.end;
        if (chance(m_random, 0.05))
            run.first = std::max(start, run.first - between(m_random, 1, 2));
    }

    [[nodiscard]] std::vector<std::uint8_t> randomBytes(int count) const
    {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(m_random());
        return bytes;
    }

    /// Each item of a run's reading: a channel that it carries, or bytes that bring nothing.
    struct eItem {
        int channel = -1;
        int bytes = 0;
    };

    [[nodiscard]] std::vector<eItem> itemsOf(const eRun& run) const
    {
        std::vector<eItem> items;
        if (!isWide(run.first)) {
            for (int id = run.first; id < run.end; ++id)
                items.push_back({m_starts[id], 1});
            return items;
        }
        for (int id = run.first; id < run.end;) {
            const int channel = m_starts[id];
            if (channel < 0) {
                items.push_back({-1, 2});
                ++id;
                continue;
            }
            const ePacketChannel& carried = m_log.channels[channel];
            if (id + carried.idCount > run.end) {
                items.push_back({-1, 2 * (run.end - id)});
                break;
            }
            items.push_back({channel, carried.sampleBytes});
            id += carried.idCount;
        }
        return items;
    }

    [[nodiscard]] eEncodedRun encode(const eRun& run) const
    {
        eEncodedRun encoded{{run.first, run.end - run.first, run.rate.hertz}, {}, {}};
        const std::vector<eItem> items = itemsOf(run);
        std::vector<eCarried> carried(items.size());
        for (int reading = 0; reading < run.rate.samplesPerFrame; ++reading) {
            for (std::size_t index = 0; index < items.size(); ++index) {
                const std::vector<std::uint8_t> bytes = randomBytes(items[index].bytes);
                encoded.data.insert(encoded.data.end(), bytes.begin(), bytes.end());
                if (items[index].channel >= 0)
                    carried[index].samples.push_back(expectedSample(bytes, m_log.channels[items[index].channel]));
            }
        }
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index].channel < 0)
                continue;
            carried[index].name = m_log.channels[items[index].channel].name;
            carried[index].frequencyIndex = run.rate.frequencyIndex;
            encoded.carried.push_back(carried[index]);
        }
        return encoded;
    }

    eRandom& m_random;
    const eLog& m_log;
    std::vector<int> m_starts;
    std::vector<int> m_phases;
    std::vector<std::pair<int, int>> m_silences;
    std::vector<std::optional<std::vector<eRun>>> m_layouts;  ///< of a steady log, by frame in turn
};

eBytes customItems(eRandom& random)
{
    eBytes items;
    if (!chance(random, 0.15))
        return items;
    if (chance(random, 0.5))
        return eBytes(static_cast<std::size_t>(between(random, 1, 5)));
    const int length = between(random, 1, 8);
    items.push_back(static_cast<std::uint8_t>(1 << 5 | length));
    for (int index = 0; index < length; ++index)
        items.push_back(static_cast<std::uint8_t>(between(random, 0, 255)));
    return items;
}

/// A rate of a log request's fast group: its frequency index and the sub-ticks from one reading to the next.
struct eFastRate {
    int hertz = 25;
    int frequencyIndex = 5;
    int period = 20;
};

const std::vector<eFastRate> kFastRates{{500, 0, 1}, {250, 1, 2}, {100, 3, 5}, {50, 4, 10}, {25, 5, 20}};
const std::vector<int> kSlowRates{10, 5, 1};
constexpr int kPieces = 5;
constexpr int kTenHertz = 7;
constexpr int kFiveHertz = 8;
constexpr int kOneHertz = 9;

/// A run of ids in a log request. Entries of each group are kept by width: 32-bit, 16-bit, 8-bit.
struct eEntry {
    int first = 0;
    int count = 0;
    eFastRate rate{};  ///< of a fast entry
};

using eEntriesByWidth = std::array<std::vector<eEntry>, 3>;
constexpr std::array kWidthOfList{4, 2, 1};

struct eProfilePlan {
    eEntriesByWidth fast, tenHertz, fiveHertz, oneHertz;
    std::array<int, kPieces> tenHertzShares{};
    std::array<int, kPieces> fiveHertzShares{};
    std::array<int, kSequences> oneHertzShares{};

    [[nodiscard]] eProfileSpec spec() const
    {
        eProfileSpec spec;
        const auto copy = [](const eEntriesByWidth& from, eRunsByWidth& to, std::optional<int> hertz) {
            for (std::size_t width = 0; width < from.size(); ++width) {
                for (const eEntry& entry : from[width])
                    to[width].push_back({entry.first, entry.count, hertz.value_or(entry.rate.hertz)});
            }
        };
        copy(fast, spec.fast, std::nullopt);
        copy(tenHertz, spec.tenHertz, 10);
        copy(fiveHertz, spec.fiveHertz, 5);
        copy(oneHertz, spec.oneHertz, 1);
        spec.tenHertzShares = tenHertzShares;
        spec.fiveHertzShares = fiveHertzShares;
        spec.oneHertzShares = oneHertzShares;
        return spec;
    }
};

/// One reading of ids that a profile frame holds: `count` ids from `first`, in samples of `width` bytes.
struct ePiece {
    int first = 0;
    int count = 0;
    int width = 2;
    int frequencyIndex = 0;

    [[nodiscard]] int bytes() const { return width == 4 ? (count + 1) / 2 * 4 : count * width; }
};

std::vector<eEntry> flattened(const eEntriesByWidth& entries)
{
    std::vector<eEntry> all;
    for (const std::vector<eEntry>& list : entries)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

/// The width of each entry of a flattened group.
std::vector<int> widthsOf(const eEntriesByWidth& entries)
{
    std::vector<int> widths;
    for (std::size_t list = 0; list < entries.size(); ++list)
        widths.insert(widths.end(), entries[list].size(), kWidthOfList[list]);
    return widths;
}

/// Skips `skip` ids of the entries and takes `quota`, going round them `rounds` times at most.
void takePieces(const eEntriesByWidth& group, int skip, int quota, int rounds, int frequencyIndex,
                const std::function<int(int id, int listWidth)>& widthOf, std::vector<ePiece>& pieces)
{
    const std::vector<eEntry> entries = flattened(group);
    const std::vector<int> widths = widthsOf(group);
    for (std::size_t visit = 0; quota > 0 && visit < rounds * entries.size(); ++visit) {
        const eEntry& entry = entries[visit % entries.size()];
        if (entry.count <= skip) {
            skip -= entry.count;
            continue;
        }
        const int taken = std::min(entry.count - skip, quota);
        const int first = entry.first + skip;
        pieces.push_back({first, taken, widthOf(first, widths[visit % entries.size()]), frequencyIndex});
        quota -= taken;
        skip = 0;
    }
}

template <std::size_t kCount>
int sharesBefore(const std::array<int, kCount>& shares, int piece)
{
    return std::accumulate(shares.begin(), shares.begin() + piece, 0);
}

/// The readings at the end of a frame with this sequence number, in their order.
std::vector<ePiece> slowPieces(const eProfilePlan& plan, int sequence, const eLog& log)
{
    std::vector<ePiece> pieces;
    // The 10 Hz samples take the width of the block of the log's ids in which they begin.
    const auto byBlock = [&](int id, int) {
        const int start16 = log.start16;
        return id < log.wideIdStart ? 1 : id < start16 ? 4 : 2;
    };
    const auto byList = [](int, int width) { return width; };
    const int tenPiece = 2 * (sequence % kPieces) % kPieces;
    takePieces(plan.tenHertz, sharesBefore(plan.tenHertzShares, tenPiece),
               plan.tenHertzShares[tenPiece] + plan.tenHertzShares[(tenPiece + 1) % kPieces], 2, kTenHertz, byBlock,
               pieces);
    const int fivePiece = sequence % kPieces;
    takePieces(plan.fiveHertz, sharesBefore(plan.fiveHertzShares, fivePiece), plan.fiveHertzShares[fivePiece], 1,
               kFiveHertz, byList, pieces);
    takePieces(plan.oneHertz, sharesBefore(plan.oneHertzShares, sequence), plan.oneHertzShares[sequence], 1, kOneHertz,
               byList, pieces);
    return pieces;
}

int fastBytes(const eProfilePlan& plan)
{
    int bytes = 0;
    for (std::size_t list = 0; list < plan.fast.size(); ++list) {
        for (const eEntry& entry : plan.fast[list])
            bytes +=
                kTicksPerFrame / entry.rate.period * ePiece{entry.first, entry.count, kWidthOfList[list], 0}.bytes();
    }
    return bytes;
}

template <std::size_t kCount>
void share(eRandom& random, int total, std::array<int, kCount>& shares)
{
    if (chance(random, 0.6)) {
        for (std::size_t piece = 0; piece < kCount; ++piece)
            shares[piece] =
                total / static_cast<int>(kCount) + (static_cast<int>(piece) < total % static_cast<int>(kCount));
        return;
    }
    for (int& each : shares)
        each = chance(random, 0.5) ? 0 : between(random, 0, std::max(1, total));
}

/// Each scalar channel at most once, in entries of channels of one width and rate whose ids follow each other.
eProfilePlan makeProfile(eRandom& random, const eLog& log)
{
    eProfilePlan plan;
    struct eChoice {
        int rate = 0;  ///< of the fast ones, or 10, 5, 1 Hz as -10, -5, -1
        int list = 0;
    };
    std::optional<eChoice> open;
    eEntry* entry = nullptr;
    for (const ePacketChannel& channel : log.channels) {
        if (channel.sampleBytes == 16 || !chance(random, 0.6)) {
            open.reset();
            continue;
        }
        const int list = channel.sampleBytes == 4 ? 0 : channel.sampleBytes == 2 ? 1 : 2;
        const eChoice choice{chance(random, 0.6) ? between(random, 0, 4) : -anyOf(random, kSlowRates), list};
        if (open && open->rate == choice.rate && open->list == list && entry->first + entry->count == channel.id &&
            entry->count + channel.idCount <= 255 && !chance(random, 0.2)) {
            entry->count += channel.idCount;
            continue;
        }
        eEntriesByWidth& group = choice.rate >= 0     ? plan.fast
                                 : choice.rate == -10 ? plan.tenHertz
                                 : choice.rate == -5  ? plan.fiveHertz
                                                      : plan.oneHertz;
        entry = &group[list].emplace_back(
            eEntry{channel.id, channel.idCount, kFastRates[static_cast<std::size_t>(std::max(choice.rate, 0))]});
        open = choice;
        if (list == 0 && chance(random, 0.1)) {
            // An entry that begins or ends inside a 32-bit channel.
            if (chance(random, 0.5))
                ++entry->first;
            --entry->count;
            if (entry->count == 0)
                group[list].pop_back();
            open.reset();
        }
    }
    const auto idsOf = [](const eEntriesByWidth& group) {
        int ids = 0;
        for (const eEntry& each : flattened(group))
            ids += each.count;
        return ids;
    };
    share(random, idsOf(plan.tenHertz), plan.tenHertzShares);
    share(random, idsOf(plan.fiveHertz), plan.fiveHertzShares);
    share(random, idsOf(plan.oneHertz), plan.oneHertzShares);

    // A frame must hold what the profile lays out in it.
    const auto largestFrame = [&] {
        int largest = 0;
        for (int sequence = 0; sequence < kSequences; ++sequence) {
            int bytes = fastBytes(plan);
            for (const ePiece& piece : slowPieces(plan, sequence, log))
                bytes += piece.bytes();
            largest = std::max(largest, bytes);
        }
        return largest;
    };
    while (largestFrame() > 900) {
        for (eEntriesByWidth* group : {&plan.fast, &plan.tenHertz, &plan.fiveHertz, &plan.oneHertz}) {
            for (std::vector<eEntry>& list : *group) {
                if (!list.empty())
                    list.pop_back();
            }
        }
    }
    return plan;
}

/// An ED frame's samples, reading after reading, and the channels that they reach.
std::pair<eBytes, std::vector<eCarried>> profileSamples(eRandom& random, const eProfilePlan& plan, int sequence,
                                                        const eLog& log, const std::vector<int>& starts)
{
    eBytes data;
    std::vector<eCarried> carried;
    std::map<std::string, std::size_t> fastCarried;
    const auto read = [&](const ePiece& piece, bool isFast) {
        const int step = piece.width == 4 ? 2 : 1;
        for (int id = piece.first; id < piece.first + piece.count; id += step) {
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(piece.width));
            for (std::uint8_t& byte : bytes)
                byte = static_cast<std::uint8_t>(random());
            data.insert(data.end(), bytes.begin(), bytes.end());
            const int channel = starts[id];
            if (channel < 0 || log.channels[channel].sampleBytes != piece.width)
                continue;
            const ePacketChannel& target = log.channels[channel];
            if (!isFast) {
                carried.push_back({target.name, piece.frequencyIndex, {expectedSample(bytes, target)}});
                continue;
            }
            const auto [place, isNew] = fastCarried.emplace(target.name, carried.size());
            if (isNew)
                carried.push_back({target.name, piece.frequencyIndex, {}});
            carried[place->second].samples.push_back(expectedSample(bytes, target));
        }
    };
    for (int tick = 0; tick < kTicksPerFrame; ++tick) {
        for (std::size_t list = 0; list < plan.fast.size(); ++list) {
            for (const eEntry& entry : plan.fast[list]) {
                if (tick % entry.rate.period == 0)
                    read({entry.first, entry.count, kWidthOfList[list], entry.rate.frequencyIndex}, true);
            }
        }
    }
    for (const ePiece& piece : slowPieces(plan, sequence, log))
        read(piece, false);
    return {data, carried};
}

eBytes gzipped(const eBytes& plain)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    eBytes packed(deflateBound(&stream, plain.size()) + 32);
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

/// How many bytes zlib can inflate from the beginning of a gzip stream that may be cut.
std::size_t inflatedLength(const eBytes& packed)
{
    z_stream stream{};
    inflateInit2(&stream, 16 + MAX_WBITS);
    eBytes plain(1 << 16);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    for (int result = Z_OK; result == Z_OK;) {
        stream.next_out = plain.data();
        stream.avail_out = static_cast<uInt>(plain.size());
        result = inflate(&stream, Z_NO_FLUSH);
    }
    const std::size_t length = stream.total_out;
    inflateEnd(&stream);
    return length;
}

/// Sequence numbers mostly count on; sometimes frames are lost or one comes twice, and 25 to 31 stand for 24.
std::pair<int, int> nextSequence(eRandom& random, int previous, bool isFirst)
{
    int sequence = isFirst ? between(random, 0, kSequences - 1) : (previous + 1) % kSequences;
    const int roll = between(random, 0, 99);
    if (!isFirst && roll < 4)
        sequence = (previous + between(random, 2, kSequences - 1)) % kSequences;
    else if (!isFirst && roll < 7)
        sequence = previous;
    const int written = sequence == kSequences - 1 && chance(random, 0.5) ? between(random, 25, 31) : sequence;
    return {sequence, written};
}

eLog makeLog(eRandom& random, const ePool& pool)
{
    eLog log;
    log.device = logDevice(random, pool);
    log.header = {.version = anyOf(random, kFileVersions),
                  .deviceType = anyOf(random, kDeviceTypes),
                  .firmware = between(random, 0, 1500),
                  .logger = between(random, 0, 300),
                  .reservedBlocks = between(random, 0, 2)};
    // The logs of one case agree on the type of the gear, so that it stays one channel.
    constexpr int kFirstSignedGear = 820;
    if (pool.hasOldGear) {
        log.header.deviceType = 2;
        log.header.firmware = between(random, 0, kFirstSignedGear - 1);
    } else if (log.header.deviceType == 2 && log.header.firmware < kFirstSignedGear) {
        log.header.firmware = between(random, kFirstSignedGear, 1500);
    }
    const int release = log.header.firmware / 10;
    log.device.fixed512Split =
        (log.header.deviceType == 0 && release < 91) || (log.header.deviceType == 2 && release < 100);

    log.channels = packetChannels(log.device);
    for (ePacketChannel& channel : log.channels) {
        if (channel.name == "ecu.gear" && pool.hasOldGear)
            channel.spec.type = S16;
    }
    const auto bytes = std::count_if(log.channels.begin(), log.channels.end(),
                                     [](const ePacketChannel& channel) { return channel.sampleBytes == 1; });
    log.wideIdStart = log.device.fixed512Split ? 512 : static_cast<int>(bytes + 3) / 4 * 4;
    for (const ePacketChannel& channel : log.channels) {
        if ((channel.sampleBytes == 1) != (channel.id < log.wideIdStart))
            throw std::logic_error("The generator and the dictionary writer lay out the ids differently.");
        log.rates.push_back(anyOf(random, kFrameRates));
    }
    const auto first16 = std::find_if(log.channels.begin(), log.channels.end(),
                                      [](const ePacketChannel& channel) { return channel.sampleBytes == 2; });
    log.start16 = first16 == log.channels.end() ? kIds : first16->id;

    log.bytes = packetLogHeader(log.header);
    const auto addPacket = [&](const eBytes& packet) {
        log.packets.emplace_back(log.bytes.size(), log.bytes.size() + packet.size());
        eByteWriter(log.bytes).bytes(packet);
    };
    if (chance(random, 0.05))
        addPacket(dataFrame({{0, 4, 25}}, {.samples = {1, 2, 3, 4}}));  // refused: it comes before the dictionary
    addPacket(dictionaryPacket(log.device));
    const std::size_t dictionaryEnd = log.bytes.size();
    if (chance(random, 0.2))
        addPacket(userNamesPacket({}));

    for (const eGroupSpec& group : log.device.groups) {
        for (const eChannelSpec& channel : group.channels) {
            if (channel.link)
                log.userChannelName = group.prefix + channel.name;
        }
    }
    for (const ePacketChannel& channel : log.channels) {
        if (!channel.spec.link)
            continue;
        log.userElements[channel.name] = static_cast<int>(log.userNames.size());
        std::string name = chance(random, 0.2) ? "" : anyOf(random, kUserNames);
        if (std::find(log.userNames.begin(), log.userNames.end(), name) != log.userNames.end())
            name.clear();
        log.userNames.push_back(name);
    }
    const auto addUserNames = [&] {
        if (!log.userNames.empty() && log.namesEnd == 0) {
            addPacket(userNamesPacket(log.userNames));
            log.namesEnd = log.bytes.size();
        }
    };

    eFrameMaker maker(random, log);
    const std::vector<int> starts = channelStarts(log);
    std::vector<eProfilePlan> profiles;
    eBytes request;
    const auto bindRequest = [&] {
        profiles = {makeProfile(random, log), makeProfile(random, log)};
        request = logRequestPacket(profiles[0].spec(), profiles[1].spec());
        addPacket(request);
    };
    log.isProfiled = chance(random, 0.3);
    const bool isProfiled = log.isProfiled;
    if (isProfiled)
        bindRequest();
    // Steady logs run long enough for their channels to fill pages and for lost frames to open buffers.
    const int frameCount = chance(random, 0.1) ? between(random, 0, 3)
                           : maker.isSteady()  ? between(random, 4, 400)
                                               : between(random, 4, 60);
    log.namesFrame = chance(random, 0.8) ? 0 : static_cast<std::size_t>(between(random, 0, frameCount));
    int sequence = 0;
    for (int frame = 0; frame < frameCount; ++frame) {
        if (static_cast<std::size_t>(frame) == log.namesFrame)
            addUserNames();
        if (chance(random, 0.02))
            addPacket(dictionaryPacket(logDevice(random, pool)));
        if (chance(random, 0.02))
            addPacket(bookmarkPacket("mark", between(random, 0, 255)));

        const auto [next, written] = nextSequence(random, sequence, frame == 0);
        sequence = next;
        eFrame made{0, sequence, {}};
        eFrameSpec spec{.sequence = written, .condition = between(random, 0, 7), .customItems = customItems(random)};
        if (isProfiled && chance(random, 0.02))
            bindRequest();
        if (isProfiled && chance(random, 0.9)) {
            auto [samples, carried] = profileSamples(random, profiles[spec.condition & 1], sequence, log, starts);
            spec.samples = std::move(samples);
            made.carried = std::move(carried);
            addPacket(profileFrame(request, spec, chance(random, 0.05) ? 0x41 : 0x40));
            made.end = log.bytes.size();
            log.frames.push_back(made);
            continue;
        }
        std::vector<eRunSpec> runs;
        std::size_t size = 4 + spec.customItems.size();
        for (const eEncodedRun& run : maker.runsOf(frame)) {
            const std::size_t more = 4 + run.data.size();
            if (runs.size() == kMostRuns || (size + more + 7) / 8 * 8 > kLargestFrame)
                continue;
            size += more;
            runs.push_back(run.spec);
            spec.samples.insert(spec.samples.end(), run.data.begin(), run.data.end());
            made.carried.insert(made.carried.end(), run.carried.begin(), run.carried.end());
        }
        addPacket(dataFrame(runs, spec));
        made.end = log.bytes.size();
        log.frames.push_back(made);
    }

    addUserNames();
    log.cut = chance(random, 0.15) ? static_cast<std::size_t>(between(random, static_cast<int>(dictionaryEnd),
                                                                      static_cast<int>(log.bytes.size())))
                                   : log.bytes.size();
    log.bytes.resize(log.cut);
    std::erase_if(log.frames, [&](const eFrame& frame) { return frame.end > log.cut; });
    std::erase_if(log.packets, [&](const auto& packet) { return packet.second > log.cut; });
    log.gzipped = chance(random, 0.3);
    log.file = log.gzipped ? gzipped(log.bytes) : log.bytes;
    if (log.gzipped && chance(random, 0.3)) {
        // The logger lost power while it wrote: what can be inflated of the rest is kept.
        eBytes cutFile = log.file;
        cutFile.resize(static_cast<std::size_t>(
            between(random, static_cast<int>(log.file.size() / 2), static_cast<int>(log.file.size()) - 1)));
        if (const std::size_t inflated = inflatedLength(cutFile); inflated >= dictionaryEnd) {
            log.file = cutFile;
            log.cut = std::min(log.cut, inflated);
            std::erase_if(log.frames, [&](const eFrame& frame) { return frame.end > log.cut; });
            std::erase_if(log.packets, [&](const auto& packet) { return packet.second > log.cut; });
        }
    }
    log.extension = anyOf(random, kExtensions);
    return log;
}

std::string describe(std::uint64_t seed, const std::vector<eLog>& logs)
{
    std::ostringstream text;
    text << "\npacket logs of seed " << seed << ":";
    for (const eLog& log : logs) {
        text << "\n  file version " << log.header.version << ", device type " << log.header.deviceType << ", firmware "
             << log.header.firmware << ", dictionary version " << log.device.version
             << (log.device.compressed ? " compressed" : "") << (log.device.fixed512Split ? ", fixed 512 split" : "")
             << ", " << log.frames.size() << " frames" << (log.isProfiled ? " mostly profiled" : "")
             << (log.gzipped ? ", gzipped" : "") << ", " << log.cut << " bytes\n   ";
        if (!log.userNames.empty()) {
            text << " user names";
            for (const std::string& name : log.userNames)
                text << " '" << name << "'";
            text << " from frame " << log.namesFrame << (log.namesEnd > log.cut ? " (cut off)" : "") << "\n   ";
        }
        for (std::size_t index = 0; index < log.channels.size(); ++index) {
            const ePacketChannel& channel = log.channels[index];
            text << ' ' << channel.name << '@' << channel.id << '/' << channel.sampleBytes << "B/"
                 << log.rates[index].hertz << "Hz";
        }
    }
    return text.str();
}

}  // namespace

std::string checkGeneratedPacketLogs(std::uint64_t seed, eLogReading reading)
{
    eRandom random(seed);
    const ePool pool = makePool(random);
    std::vector<eLog> logs(static_cast<std::size_t>(chance(random, 0.5) ? 1 : between(random, 2, 3)));
    for (eLog& log : logs)
        log = makeLog(random, pool);

    eExpectedStore expected;
    std::vector<std::string> userRecords;  // the merged dictionary's, by the name each was first given
    int tick = 0;
    for (std::size_t index = 0; index < logs.size(); ++index) {
        const eLog& log = logs[index];
        for (const ePacketChannel& channel : log.channels)
            expected.declare(channel.name, channel.sampleBytes);
        if (index > 0)
            tick = (tick + kLogSpacing) / kLogSpacing * kLogSpacing;
        expected.beginLog(static_cast<int>(index));

        // Each named element goes to the record of its name, or takes the first free one.
        const bool namesApplied = log.namesEnd > 0 && log.namesEnd <= log.cut;
        std::vector<std::string> userTargets(log.userNames.size());
        userRecords.resize(std::max(userRecords.size(), log.userNames.size()));
        for (std::size_t element = 0; namesApplied && element < log.userNames.size(); ++element) {
            const std::string& name = log.userNames[element];
            auto record = std::find(userRecords.begin(), userRecords.end(), name);
            if (name.empty() || (record == userRecords.end() &&
                                 (record = std::find(userRecords.begin(), userRecords.end(), "")) == userRecords.end()))
                continue;
            *record = name;
            std::string target = log.userChannelName;
            target.replace(target.find('$'), 1, std::to_string(record - userRecords.begin() + 1));
            userTargets[element] = target;
        }

        std::optional<int> previous;
        for (std::size_t frameIndex = 0; frameIndex < log.frames.size(); ++frameIndex) {
            const eFrame& frame = log.frames[frameIndex];
            if (previous) {
                const int step = (frame.sequence - *previous + kSequences) % kSequences;
                tick += (step - 1) * kFrameTicks;
            }
            previous = frame.sequence;
            for (const eCarried& carried : frame.carried) {
                const auto element = log.userElements.find(carried.name);
                if (element == log.userElements.end()) {
                    expected.append(carried.name, carried.frequencyIndex, tick, carried.samples);
                    continue;
                }
                const std::string& target = userTargets[static_cast<std::size_t>(element->second)];
                if (frameIndex >= log.namesFrame && !target.empty())
                    expected.append(target, carried.frequencyIndex, tick, carried.samples);
            }
            tick += kFrameTicks;
        }

        const std::string name = "generated" + std::to_string(index) + log.extension;
        if (reading == eLogReading::Packets) {
            eLogHeader header;
            std::copy_n(log.bytes.begin(), header.size(), header.begin());
            theLogStore.beginLogFile(fromUtf8(name), header, index > 0);
            ePacketDecoder decoder;
            for (const auto& [start, end] : log.packets)
                decoder.applyFilePacket(ePacket(eByteSpan(log.bytes).subspan(start, end - start)));
            theLogStore.endLogFile();
            continue;
        }
        const wxString path = saveLog(sandbox().path(name), log.file);
        wxString error;
        if (!openLogFile(path, error, index > 0))
            return "log " + std::to_string(index) + " was refused: " + toUtf8(error) + describe(seed, logs);
    }
    if (theLogStore.tickCount != tick) {
        return "the tick line ends at " + std::to_string(theLogStore.tickCount) + ", expected " + std::to_string(tick) +
               describe(seed, logs);
    }
    if (const std::string difference = expected.differenceFromStore(); !difference.empty())
        return difference + describe(seed, logs);
    if (reading == eLogReading::Packets || logs.size() > 1)
        return {};

    // A log that is saved reads back as it was.
    const wxString saved = sandbox().path("saved.tracemilllog");
    wxString error;
    if (!thePacketLogFile.save(saved) || !openLogFile(saved, error, false))
        return "the log could not be saved and read again: " + toUtf8(error) + describe(seed, logs);
    if (const std::string difference = expected.differenceFromStore(); !difference.empty())
        return "after saving: " + difference + describe(seed, logs);
    return {};
}
