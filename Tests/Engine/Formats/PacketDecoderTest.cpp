#include "Engine/Formats/PacketDecoder.h"

#include "Engine/Base/Text.h"
#include "PacketLogTesting.h"
#include "Support/Logs/Noise.h"

#include <map>
#include <random>

namespace {

using enum eSpecType;
using Samples = std::vector<int>;
using Texts = std::vector<std::string>;

// The literal dictionary's ids.
constexpr int kGear = 4;
constexpr int kOdo = 8;
constexpr int kRpm = 10;
constexpr int kSpeed = 12;

eBytes gearFrame(int sequence, std::uint8_t gear)
{
    return dataFrame({{kGear}}, {.sequence = sequence, .samples = {gear}});
}

eBytes withByte(eBytes packet, std::size_t offset, std::uint8_t value)
{
    packet[offset] = value;
    return packet;
}

/// Changes a byte of a sized packet and repairs the checksum.
eBytes resealed(const eBytes& packet, std::size_t offset, std::uint8_t value)
{
    const eByteSpan content = ePacket(packet).content();
    return sealedPacket(withByte({content.begin(), content.end()}, offset, value));
}

using PacketDecoder = ePacketLogTest;

}  // namespace

TEST_F(PacketDecoder, EveryWidthAndRateSurvivesBothFormsOfFrame)
{
    for (const eFrameForm form : {eFrameForm::Listed, eFrameForm::Profiled}) {
        const auto rates = form == eFrameForm::Listed ? Samples{500, 250, 125, 50, 25, 5, 1}
                                                      : Samples{500, 250, 100, 50, 25, 10, 5, 1};
        eGroupSpec group{"Test", "t."};
        std::vector<eSignal> signals;
        for (const int hertz : rates) {
            for (const auto& [type, top] : {std::pair(S8, 127.0), {U8, 255}, {S16, 32767}, {U16, 65535}, {S32, 2e9}}) {
                const auto stream = static_cast<std::uint32_t>(signals.size());
                const bool isSigned = type != U8 && type != U16;
                const auto value = [=, top = top](int tick) {
                    return std::round(top * (isSigned ? whiteNoise(stream, tick) : std::abs(whiteNoise(stream, tick))));
                };
                group.channels.push_back({"c" + std::to_string(stream), type});
                signals.push_back({"t." + group.channels.back().name, value, hertz});
            }
        }
        ePacketLogWriter log(deviceWith({group}), signals, form);
        log.addFrames(250);
        ASSERT_EQ(tryLoad(log.bytes()), "");

        for (const eSignal& signal : signals) {
            Samples expected;
            for (int tick = 0; tick < 5000; tick += 500 / signal.hertz)
                expected.push_back(static_cast<int>(signal.value(tick)));
            EXPECT_EQ(samplesOf(signal.name), expected) << signal.name;
            EXPECT_EQ(eChannelReader(signal.name).bufferCount(), 1) << signal.name;
            EXPECT_EQ(eChannelReader(signal.name).endTick(), 5000) << signal.name;
        }
    }
}

TEST_F(PacketDecoder, RunsPassOverUnusedIdsAndCutChannels)
{
    loadPackets({dataFrame(
        {{kGear, 4, 50}, {kOdo + 1, 2, 50}, {kOdo, 1}, {kSpeed, 2}, {4095, 1}},
        {.samples = fromHex("01 AA AA AA 02 AA AA AA  BB BB 00 03 BB BB 00 04  CC CC  00 05 DD DD  EE EE")})});
    EXPECT_EQ(samplesOf("ecu.gear"), (Samples{1, 2}));
    EXPECT_EQ(samplesOf("ecu.rpm"), (Samples{3, 4}));
    EXPECT_EQ(samplesOf("ecu.odo"), Samples{});
    EXPECT_EQ(samplesOf("ecu.speed"), Samples{5});
}

TEST_F(PacketDecoder, RunsCarryNarrowerChannelsBehindA32BitOne)
{
    // As a device sends channels of one rate: odo (32-bit) with the 16-bit rpm behind it, then with rpm, clt and speed.
    loadPackets({dataFrame({{kOdo, 3, 50}}, {.samples = fromHex("00 01 E2 40 0B B8  FF FE 1D C0 0B B9")}),
                 dataFrame({{kOdo, 5}}, {.sequence = 1, .samples = fromHex("00 00 00 07 0B BA FF 85 01 68")})});
    EXPECT_EQ(samplesOf("ecu.odo"), (Samples{123456, -123456, 7}));
    EXPECT_EQ(samplesOf("ecu.rpm"), (Samples{3000, 3001, 3002}));
    EXPECT_EQ(samplesOf("ecu.clt"), Samples{-123});
    EXPECT_EQ(samplesOf("ecu.speed"), Samples{360});
}

TEST_F(PacketDecoder, SequenceNumbersPlaceTheFrames)
{
    loadPackets(
        {gearFrame(22, 1), gearFrame(23, 2), gearFrame(27, 3), gearFrame(0, 4), gearFrame(3, 5), gearFrame(3, 6)});
    EXPECT_EQ(theLogStore.tickCount, 140);
    Samples gears;
    for (int tick = 0; tick < 140; tick += 20)
        gears.push_back(rawAt("ecu.gear", tick));
    EXPECT_EQ(gears, (Samples{1, 2, 3, 4, 4, 4, 6}));
    EXPECT_EQ(rawAt("cl.sequence", 40), 27);
}

TEST_F(PacketDecoder, FramesOfAFewListsStoreAsTheGapRuleSays)
{
    // A log sends a few lists of runs in turn while it loses and repeats frames; every channel must hold what
    // appending each frame's samples at its tick gives, as another record of the same channel does. The store
    // decodes a list once and then takes shortcuts, which must come to the same.
    const std::vector<std::vector<eRunSpec>> lists{
        {{kGear}}, {{kGear}, {kRpm, 1, 50}}, {{kRpm, 1, 500}}, {{kOdo, 2, 5}, {kGear, 1, 1}}, {}};
    const std::vector<std::string> names{"ecu.gear",     "ecu.rpm",   "ecu.odo",         "cl.sequence",
                                         "cl.condition", "cl.sample", "cl.bytesPerFrame"};
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        const int listCount = between(1, static_cast<int>(lists.size()));

        std::vector<eBytes> frames;
        std::vector<std::pair<int, std::vector<eRunSpec>>> placed;  // each frame's tick and runs, as they should be
        int tick = 0;
        int sequence = between(0, 24);
        for (int frame = 0, count = between(1, 3000); frame < count; ++frame) {
            if (frame > 0) {
                const int roll = between(0, 99);
                const int step = roll < 3 ? 0 : roll < 6 ? between(2, 24) : 1;
                sequence = (sequence + step) % 25;
                tick += (step - 1) * 20 + 20;
            }
            const std::vector<eRunSpec>& runs =
                lists[static_cast<std::size_t>(between(0, 9) == 0 ? between(0, listCount - 1) : frame % listCount)];
            eBytes samples;
            for (const eRunSpec& run : runs) {
                const int bytes = run.firstId == kRpm ? 2 : run.firstId == kOdo ? 4 : 1;
                const int readings = run.hertz >= 25 ? run.hertz / 25 : 1;
                for (int byte = 0; byte < bytes * readings; ++byte)
                    samples.push_back(static_cast<std::uint8_t>(between(0, 255)));
            }
            const int written = sequence == 24 && between(0, 1) ? between(25, 31) : sequence;
            frames.push_back(dataFrame(runs, {.sequence = written, .condition = between(0, 7), .samples = samples}));
            placed.emplace_back(tick, runs);
        }
        loadPackets(frames);
        ASSERT_EQ(theLogStore.tickCount, tick + 20);

        // The same samples, each appended to a record of its own by the rule that places one sample.
        std::map<std::string, eLogChannelData> expected;
        for (const std::string& name : names) {
            const eLogChannelData& data = eChannelReader(wxString(name)).data();
            expected.try_emplace(name, data.width(), data.isSigned());
        }
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            const auto& [at, runs] = placed[frame];
            const eByteSpan bytes = frames[frame];
            std::size_t offset = 4 + 4 * runs.size();
            for (const eRunSpec& run : runs) {
                const std::string name = run.firstId == kRpm ? "ecu.rpm" : run.firstId == kOdo ? "ecu.odo" : "ecu.gear";
                const int frequency = run.hertz == 500  ? 0
                                      : run.hertz == 50 ? 4
                                      : run.hertz == 25 ? 5
                                      : run.hertz == 5  ? 8
                                                        : 9;
                const int readings = run.hertz >= 25 ? run.hertz / 25 : 1;
                eLogBuffer& buffer = expected.at(name).bufferFor(frequency, at);
                for (int reading = 0; reading < readings; ++reading) {
                    if (name == "ecu.gear")
                        buffer.append(bytes[offset++]);
                    else if (name == "ecu.rpm")
                        buffer.append(static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1])), offset += 2;
                    else
                        buffer.append(eByteReader(bytes.subspan(offset)).u32()), offset += 4;
                }
            }
            const int flags = bytes[2];
            expected.at("cl.sequence").bufferFor(kFrequency25Hz, at).append(static_cast<std::uint16_t>(flags & 31));
            expected.at("cl.condition")
                .bufferFor(kFrequency25Hz, at)
                .append(static_cast<std::uint16_t>((flags >> 5) + 1));
            expected.at("cl.bytesPerFrame")
                .bufferFor(kFrequency25Hz, at)
                .append(static_cast<std::uint16_t>(bytes.size()));
            eLogBuffer& counter = expected.at("cl.sample").bufferFor(kFrequency500Hz, at);
            for (std::uint16_t value = 1; value <= 20; ++value)
                counter.append(value);
        }
        const auto content = [](const eLogChannelData& data) {
            std::vector<int> values;
            for (const auto& buffer : data.buffers()) {
                values.insert(values.end(), {-1, buffer->startTick(), buffer->frequencyIndex(), buffer->count()});
                for (int index = 0; index < buffer->count(); ++index)
                    values.push_back(buffer->sample(index));
            }
            return values;
        };
        for (const std::string& name : names)
            ASSERT_EQ(content(eChannelReader(wxString(name)).data()), content(expected.at(name))) << name;
    }
}

TEST_F(PacketDecoder, LoggerChannelsDescribeEachFrame)
{
    const eBytes request = logRequestPacket({});
    loadPackets({dataFrame({}, {.sequence = 7, .condition = 4, .customItems = eBytes(76)}), request,
                 profileFrame(request, {.sequence = 8, .condition = 1})});
    EXPECT_EQ(samplesOf("cl.packetsPerFrame"), (Samples{10, 2}));
    EXPECT_EQ(samplesOf("cl.bytesPerFrame"), (Samples{80, 16}));
    EXPECT_EQ(samplesOf("cl.kilobytesPerSecond"), (Samples{3500, 700}));
    EXPECT_EQ(samplesOf("cl.condition"), (Samples{5, 2}));
    EXPECT_EQ(samplesOf("cl.sequence"), (Samples{7, 8}));
    EXPECT_EQ(rawAt("cl.sample", 19), 20);
    EXPECT_EQ(rawAt("cl.sample", 20), 1);
}

TEST_F(PacketDecoder, DamagedDataFramesAreDroppedSilently)
{
    const std::vector<eBytes> damaged{
        dataFrame({{kGear, 5}}, {.samples = eBytes(5)}),       // leaves the 8-bit ids
        dataFrame({{4095, 2}}, {.samples = eBytes(4)}),        // leaves all ids
        dataFrame({{kGear, 0}}, {}),                           // no ids
        dataFrame({{kGear, 1, 0}}, {}),                        // no rate
        dataFrame({{kRpm, 1, 500}}, {.samples = eBytes(32)}),  // too few samples
        withByte(dataFrame({}, {}), 3, 2),                     // too few entries
        dataFrame({}, {.customItems = {0x24, 1, 2, 3}}),       // a cut blob
        dataFrame({}, {.customItems = eBytes(1021)}),          // too long
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        loadPackets({damaged[i], gearFrame(9, 3)});
        EXPECT_EQ(theLogStore.tickCount, 20) << i;
        EXPECT_EQ(samplesOf("ecu.gear"), Samples{3}) << i;
    }
    EXPECT_EQ(sandbox().user.warnings, Texts{});
}

TEST_F(PacketDecoder, OnlyTheFirstDictionaryCountsAndNothingBeforeIt)
{
    const eBytes other = dictionaryPacket(deviceWith({{"Other", "x.", {{"y"}}}}));
    ASSERT_EQ(
        tryLoad(joined({kHeader, literalFrames(), kBookmark, kProfileFrame, kDictionary, other, gearFrame(0, 2)})), "");
    EXPECT_EQ(samplesOf("ecu.gear"), Samples{2});
    EXPECT_EQ(theLogMap.findChannel("x.y"), nullptr);
    EXPECT_TRUE(theLogStore.bookmarks().empty());
    EXPECT_EQ(sandbox().user.warnings, Texts{});
}

TEST_F(PacketDecoder, NamesAndValueListsReachTheDictionary)
{
    eDeviceSpec device = deviceWith({{"Inputs", "in.", {{.name = "a$", .count = 2, .link = 0, .deviceScaled = true}}}});
    device.extraUnits = {"bar"};
    ASSERT_EQ(tryLoad(joined({kHeader, dictionaryPacket(device), userNamesPacket({"Oil", ""}),
                              extendedPacket(device, {{2, "bar"}, {}}),
                              dataFrame({{packetId(device, "in.a1")}}, {.samples = {0x01, 0x2C}})})),
              "");
    const eChannelId id = findChannelByName("Oil");
    EXPECT_EQ(theLogMap.channel(id).formatRaw(eChannelReader(id).valueAtTick(0)), "3.00");
}

TEST_F(PacketDecoder, BookmarksReferToTheNextFrame)
{
    loadPackets({literalFrames(2), kBookmark, bookmarkPacket("Ignored", 0, 0, 1), bookmarkPacket("", 0, 0xFFFFFFFF)});
    ASSERT_EQ(theLogStore.bookmarks().size(), 2U);
    EXPECT_EQ(theLogStore.bookmarks()[0], (eBookmark{.start = 58, .end = 558, .title = fromUtf8("Pit ä")}));
    EXPECT_GT(theLogStore.bookmarks()[1].end, 40);
}

TEST_F(PacketDecoder, EachSortOfDamageWarnsOnceInEachLog)
{
    const eBytes otherRequest = logRequestPacket({});
    const std::vector<std::pair<std::vector<eBytes>, std::string>> cases{
        {{sealedPacket(withByte(eBytes(15), 0, 0xEA))}, "logbookmark EA: size too small (15)"},
        {{withByte(kBookmark, 16, 0)}, "logbookmark EA: content corruption"},
        {{fromHex("E3 14 00 05 00 00 00 00")}, "compressedbasebuffer E3: size too small (5)"},
        {{withByte(kCompressedDictionary, 9, 0)}, "compressedbasebuffer E3: content corruption"},
        {{sealedPacket(withByte(eBytes(111), 0, 0xEC))}, "logrequest EC: packet too small - only 111 bytes (min=112)"},
        {{withByte(kLogRequest, 9, 0)}, "logrequest EC: content corruption"},
        {{resealed(kLogRequest, 7, 3)}, "logrequest EC: number of profiles must be 2 (got 3)"},
        {{resealed(kLogRequest, 8, 1)}, "logrequest EC: the profiles"},   // longer than the packet
        {{resealed(kLogRequest, 11, 9)}, "logrequest EC: the profiles"},  // more entries than it holds
        {{logRequestPacket({.fast = {{{{4095, 2}}}}})}, "logrequest EC: the profiles"},
        {{logRequestPacket({.fast = {{{{kOdo, 2, 10}}}}})}, "logrequest EC: the profiles"},
        {{kProfileFrame}, "logpacket ED: no logrequest in manager"},
        {{kLogRequest, sealedPacket(withByte(eBytes(12), 0, 0xED))}, "logpacket ED: size too small (12)"},
        {{kLogRequest, profileFrame(kLogRequest, {.samples = eBytes(1012)})},
         "logpacket ED: size too large size (1025)"},
        {{kLogRequest, withByte(kProfileFrame, 12, 0)}, "logpacket ED: content corruption"},
        {{kLogRequest, otherRequest, kProfileFrame}, "logpacket ED: request of logpacket (crc=0x"},
    };
    for (const auto& [packets, warning] : cases) {
        Texts& warnings = sandbox().user.warnings;
        warnings.clear();
        loadPackets({joined(packets), joined(packets), gearFrame(0, 1)});
        ASSERT_EQ(warnings.size(), 1U) << warning;
        EXPECT_TRUE(warnings[0].starts_with("WARNING: " + warning)) << warnings[0];
        EXPECT_EQ(theLogStore.tickCount, 20) << warning;
    }
}

TEST_F(PacketDecoder, LiteralProfileFrameIsLaidOutByItsRequest)
{
    loadPackets({kLogRequest, kProfileFrame});
    EXPECT_EQ(samplesOf("ecu.odo"), Samples{-123456});
    EXPECT_EQ(samplesOf("ecu.rpm"), (Samples{3000, 3001}));
    EXPECT_EQ(samplesOf("ecu.clt"), (Samples{-123, -122}));
    EXPECT_EQ(samplesOf("ecu.gear"), Samples{3});
    EXPECT_EQ(samplesOf("ecu.speed"), Samples{360});
}

TEST_F(PacketDecoder, SlowChannelsAreSpreadOverTheFrames)
{
    // The second profile has one id in each 10 Hz piece, and one at 1 Hz in frame 3.
    eProfileSpec profile{.tenHertzShares = {1, 1, 1, 1, 1}};
    profile.tenHertz[2] = {{0, 2}, {2, 3}};
    profile.oneHertz[1] = {{kRpm, 3}};
    profile.oneHertzShares[3] = 1;
    profile.oneHertzShares[4] = 2;
    const eBytes request = logRequestPacket({}, profile);
    const auto frame = [&](int sequence, const char* samples) {
        return profileFrame(request, {.sequence = sequence, .condition = 1, .samples = fromHex(samples)});
    };
    loadPackets({request, frame(0, "0A 0B"), frame(1, "0C 0D"), frame(2, "0E 14"), frame(3, "15 16 00 01"),
                 frame(4, "17 18 00 02 00 03")});
    EXPECT_EQ(samplesOf("zero"), (Samples{10, 20}));
    EXPECT_EQ(samplesOf("one"), (Samples{11, 21}));
    EXPECT_EQ(samplesOf("ecu.gear"), (Samples{14, 24}));
    EXPECT_EQ(samplesOf("ecu.rpm"), Samples{1});
    EXPECT_EQ(samplesOf("ecu.speed"), Samples{3});
    EXPECT_EQ(eChannelReader("ecu.speed").bufferStart(0), 80);
}

TEST_F(PacketDecoder, TenHertzWidthsFollowTheLogsOwnIds)
{
    eDeviceSpec device = deviceWith({{"ECU", "ecu.", {{"gear", U8}, {"odo", S32}, {"rpm"}}}});
    device.fixed512Split = true;
    ePacketLogWriter log(device,
                         {{"ecu.odo", [](int) { return -70000; }, 10}, {"ecu.rpm", [](int) { return 4000; }, 10}},
                         eFrameForm::Profiled, {.firmware = 900});
    log.addFrames(3);
    ASSERT_EQ(tryLoad(log.bytes()), "");
    EXPECT_EQ(samplesOf("ecu.odo"), (Samples{-70000, -70000}));
    EXPECT_EQ(samplesOf("ecu.rpm"), (Samples{4000, 4000}));
}

TEST_F(PacketDecoder, ShortProfileFrameKeepsItsWholeSamplesAndItsTime)
{
    // It ends within the second sample of clt.
    loadPackets({kLogRequest,
                 profileFrame(kLogRequest, {.sequence = 1, .samples = fromHex("00 00 00 01 00 02 00 03 04 00 05")})});
    EXPECT_EQ(samplesOf("ecu.rpm"), (Samples{2, 5}));
    EXPECT_EQ(samplesOf("ecu.clt"), Samples{3});
    EXPECT_EQ(eChannelReader("ecu.speed").bufferCount(), 0);
    EXPECT_EQ(theLogStore.tickCount, 20);
}

TEST_F(PacketDecoder, BlobsGoToTheListener)
{
    theLogStore.beginLogFile("run.vdxlog", {}, false);
    ePacketDecoder decoder;
    std::string blobs;
    decoder.customDataListener = [&](std::uint8_t kind, eByteSpan data) {
        (blobs += static_cast<char>(kind)) += asText(data);
    };

    const eBytes items{0, 0x23, 'A', 'b', 'c', 0x01, 'x', 0x20, 0x21, 'D'};
    const eBytes request = logRequestPacket({});
    for (const eBytes& packet : {kDictionary, dataFrame({{kGear}}, {.samples = {0x21}, .customItems = items}), request,
                                 profileFrame(request, {.customItems = items})})
        EXPECT_TRUE(decoder.applyFilePacket(ePacket(packet)));
    EXPECT_EQ(blobs, "AbcDAbcD");
}
