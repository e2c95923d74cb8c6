// The account of a packet log follows the frames as the device defines them: a run of ids carries, for each of its
// samples in turn, every id's bytes in id order; one byte an id below the first wide id, two from there on, so that
// a 32-bit channel takes two ids and a 16-byte one eight. An id that starts no channel, and a wide channel that the
// run cuts off, bring nothing. Every frame starts 20 ticks after the one before, or later by the frames that its
// sequence number says were lost; each appended log starts on the next multiple of 300000 ticks.

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Text.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Formats/PacketDecoder.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/DictionaryWriter.h"
#include "Support/Logs/ExpectedStore.h"
#include "Support/Logs/GeneratedLogs.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Logs/PacketWriter.h"
#include "Support/Sandbox.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using eRandom = std::mt19937_64;
using enum eSpecType;

int between(eRandom& random, int lowest, int highest)
{
    return std::uniform_int_distribution<int>(lowest, highest)(random);
}

bool chance(eRandom& random, double probability)
{
    return std::bernoulli_distribution(probability)(random);
}

template <typename Item>
const Item& anyOf(eRandom& random, const std::vector<Item>& items)
{
    return items.at(static_cast<std::size_t>(between(random, 0, static_cast<int>(items.size()) - 1)));
}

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
    std::vector<eGroupSpec> groups;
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
    for (int group = between(random, 1, 4); group > 0; --group) {
        eGroupSpec spec{"Group " + std::to_string(group), "g" + std::to_string(group) + "."};
        for (int index = 0, count = between(random, 0, 12); index < count; ++index) {
            eChannelSpec channel;
            const bool isArray = chance(random, 0.2);
            channel.name = (isArray ? "a" : "c") + std::to_string(index) + (isArray ? "_$" : "");
            if (!pool.enums.empty() && chance(random, 0.15))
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
    std::vector<eFrame> frames;
    eBytes bytes;
    std::vector<std::pair<std::size_t, std::size_t>> packets;  ///< where each lies in `bytes`
    std::size_t cut = 0;                                       ///< the file's length; less when it is cut
    bool gzipped = false;
    std::string extension;
};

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
    std::vector<eGroupSpec> groups;
    for (const eGroupSpec& group : pool.groups) {
        if (!chance(random, 0.8))
            continue;
        eGroupSpec taken{group.name, group.prefix};
        for (const eChannelSpec& channel : group.channels) {
            if (chance(random, 0.75))
                taken.channels.push_back(channel);
        }
        if (chance(random, 0.3))
            std::shuffle(taken.channels.begin(), taken.channels.end(), random);
        groups.push_back(taken);
    }
    if (chance(random, 0.3))
        std::shuffle(groups.begin(), groups.end(), random);
    device.groups.insert(device.groups.end(), groups.begin(), groups.end());
    device.version = anyOf(random, kDictionaryVersions);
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
    }

    /// The frame's runs, encoded, up to what fits into a frame.
    [[nodiscard]] std::vector<eEncodedRun> runsOf(int frame)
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

        std::vector<eEncodedRun> encoded;
        for (const eRun& run : runs)
            encoded.push_back(encode(run));
        return encoded;
    }

private:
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
    const int release = log.header.firmware / 10;
    log.device.fixed512Split =
        (log.header.deviceType == 0 && release < 91) || (log.header.deviceType == 2 && release < 100);

    log.channels = packetChannels(log.device);
    const auto bytes = std::count_if(log.channels.begin(), log.channels.end(),
                                     [](const ePacketChannel& channel) { return channel.sampleBytes == 1; });
    log.wideIdStart = log.device.fixed512Split ? 512 : static_cast<int>(bytes + 3) / 4 * 4;
    for (const ePacketChannel& channel : log.channels) {
        if ((channel.sampleBytes == 1) != (channel.id < log.wideIdStart))
            throw std::logic_error("The generator and the dictionary writer lay out the ids differently.");
        log.rates.push_back(anyOf(random, kFrameRates));
    }

    log.bytes = packetLogHeader(log.header);
    const auto addPacket = [&](const eBytes& packet) {
        log.packets.emplace_back(log.bytes.size(), log.bytes.size() + packet.size());
        eByteWriter(log.bytes).bytes(packet);
    };
    addPacket(dictionaryPacket(log.device));
    const std::size_t dictionaryEnd = log.bytes.size();
    if (chance(random, 0.2))
        addPacket(userNamesPacket({}));

    eFrameMaker maker(random, log);
    const int frameCount = chance(random, 0.1) ? between(random, 0, 3) : between(random, 4, 60);
    int sequence = 0;
    for (int frame = 0; frame < frameCount; ++frame) {
        if (chance(random, 0.02))
            addPacket(dictionaryPacket(logDevice(random, pool)));
        if (chance(random, 0.02))
            addPacket(bookmarkPacket("mark", between(random, 0, 255)));

        const auto [next, written] = nextSequence(random, sequence, frame == 0);
        sequence = next;
        eFrame made{0, sequence, {}};
        eFrameSpec spec{.sequence = written, .condition = between(random, 0, 7), .customItems = customItems(random)};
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

    log.cut = chance(random, 0.15) ? static_cast<std::size_t>(between(random, static_cast<int>(dictionaryEnd),
                                                                      static_cast<int>(log.bytes.size())))
                                   : log.bytes.size();
    log.bytes.resize(log.cut);
    std::erase_if(log.frames, [&](const eFrame& frame) { return frame.end > log.cut; });
    std::erase_if(log.packets, [&](const auto& packet) { return packet.second > log.cut; });
    log.gzipped = chance(random, 0.3);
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
             << ", " << log.frames.size() << " frames" << (log.gzipped ? ", gzipped" : "") << ", " << log.cut
             << " bytes\n   ";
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
    int tick = 0;
    for (std::size_t index = 0; index < logs.size(); ++index) {
        const eLog& log = logs[index];
        for (const ePacketChannel& channel : log.channels)
            expected.declare(channel.name, channel.sampleBytes);
        if (index > 0)
            tick = (tick + kLogSpacing) / kLogSpacing * kLogSpacing;
        expected.beginLog(static_cast<int>(index));
        std::optional<int> previous;
        for (const eFrame& frame : log.frames) {
            if (previous) {
                const int step = (frame.sequence - *previous + kSequences) % kSequences;
                tick += (step - 1) * kFrameTicks;
            }
            previous = frame.sequence;
            for (const eCarried& carried : frame.carried)
                expected.append(carried.name, carried.frequencyIndex, tick, carried.samples);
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
        const wxString path = saveLog(sandbox().path(name), log.bytes, log.gzipped);
        wxString error;
        if (!openLogFile(path, error, index > 0))
            return "log " + std::to_string(index) + " was refused: " + toUtf8(error) + describe(seed, logs);
    }
    if (theLogStore.tickCount != tick) {
        return "the tick line ends at " + std::to_string(theLogStore.tickCount) + ", expected " + std::to_string(tick) +
               describe(seed, logs);
    }
    const std::string difference = expected.differenceFromStore();
    return difference.empty() ? difference : difference + describe(seed, logs);
}
