#include "Engine/Formats/PacketLogFile.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/Text.h"
#include "Engine/Formats/AfterLoad.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "PacketLogTesting.h"
#include "Support/Engine/FileSizeLimit.h"
#include "Support/GzipForms.h"
#include "Support/Logs/Noise.h"
#include "Support/Logs/SimulatedLog.h"

#include <wx/filefn.h>

namespace {

using enum eSpecType;

class PacketLogFile : public ePacketLogTest {
protected:
    static eBytes literalLog() { return joined({kHeader, kDictionary, literalFrames()}); }

    static void expectLiteralValues(int tick)
    {
        const std::vector<std::pair<wxString, wxString>> expected{{"ecu.gear", "3"},
                                                                  {"ecu.rpm", "3000"},
                                                                  {"ecu.clt", "-12.3"},
                                                                  {"ecu.speed", "36.0"},
                                                                  {"ecu.odo", "-123456"}};
        for (const auto& [name, text] : expected)
            EXPECT_EQ(textAt(name, tick), text) << name;
    }

    /// Two seconds at 72 km/h, with "ecu.map" between the literal log's rpm and clt.
    static eBytes widerLog()
    {
        const eDeviceSpec device = deviceWith(
            {{"ECU",
              "ecu.",
              {{"gear", U8}, {"rpm"}, {"map"}, {"clt", S16, "°C", 10}, {"speed", U16, "km/h", 10}, {"odo", S32}}}});
        ePacketLogWriter log(device, {{"ecu.rpm", [](int tick) { return 5000 + tick; }, 50},
                                      {"ecu.map", [](int) { return 180; }},
                                      {"ecu.clt", [](int) { return 90.5; }},
                                      {"ecu.speed", [](int) { return 72; }}});
        log.addFrames(50);
        return log.bytes();
    }

    /// A minute that spans several blocks of the reader and hardly compresses.
    static ePacketLogWriter noisyLog()
    {
        const auto noise = [](int tick) { return 2e9 * whiteNoise(1, tick); };
        ePacketLogWriter log(
            deviceWith({{"ECU", "ecu.", {{"a", S32}, {"b", S32}, {"c", S32}, {"d", S32}}}}),
            {{"ecu.a", noise, 500}, {"ecu.b", noise, 500}, {"ecu.c", noise, 500}, {"ecu.d", noise, 500}});
        log.addFrames(1500);
        return log;
    }
};

class eRecordedSteps : public eAfterLoadSteps {
public:
    std::string calls;

    eRecordedSteps() { setAfterLoadSteps(this); }
    ~eRecordedSteps() override { setAfterLoadSteps(nullptr); }

    [[nodiscard]] bool hasMathChannels() const override { return true; }
    void resolveAliases() override { calls += "aliases "; }
    void detectLaps(int start, int end) override { calls += formatText("laps(%i,%i) ", start, end).ToStdString(); }
    void recomputeMaths(int, int, bool, eProgress* progress) override
    {
        calls += progress ? "maths+progress " : "maths ";
    }
    void refreshCameraChannels() override { calls += "camera "; }
    void fileSpanAdded(int, bool append) override { calls += append ? "append " : "first "; }
    void matchCircuit(int) override { calls += "circuit "; }
};

}  // namespace

TEST_F(PacketLogFile, LiteralLogLoadsInEveryFormAndAfterSaving)
{
    const wxString saved = sandbox().path("saved.tracemilllog");
    const auto expectLiteralLog = [] {
        EXPECT_EQ(theLogStore.tickCount, 500);
        EXPECT_EQ(theLogStore.visibleTickCount, 500);
        std::vector<eChannelId> slots;
        for (const char* name : {"ecu.gear", "ecu.rpm", "ecu.clt", "ecu.speed", "ecu.odo"})
            slots.push_back(theLogMap.findChannelIndex(name));
        EXPECT_EQ(slots, (std::vector<eChannelId>{4, 10, 11, 12, 8}));
        expectLiteralValues(0);
        expectLiteralValues(499);
        EXPECT_EQ(samplesOf("ecu.odo").size(), 25U);
    };
    for (int form = 0; form < 8; ++form) {
        SCOPED_TRACE(form);
        const eBytes file = joined(
            {kHeader, form & 1 ? kCompressedDictionary : kDictionary, form & 2 ? kNoNames : eBytes(), literalFrames()});
        ASSERT_EQ(tryLoad(file, false, (form & 4) != 0), "");
        expectLiteralLog();

        ASSERT_TRUE(thePacketLogFile.save(saved));
        thePacketLogFile.close();
        ASSERT_EQ(tryLoad(saved), "");
        expectLiteralLog();
    }
    EXPECT_EQ(sandbox().user.warnings, std::vector<std::string>{});
}

TEST_F(PacketLogFile, AppendedLogLeavesTheFirstAloneAndOutlivesIt)
{
    ASSERT_EQ(tryLoad(literalLog()), "");
    ASSERT_EQ(tryLoad(widerLog(), true), "");
    EXPECT_EQ(theLogStore.loadedFiles[1].span.startTick, 300000);
    EXPECT_EQ(theLogStore.tickCount, 301000);
    expectLiteralValues(250);
    EXPECT_EQ(rawAt("cl.bytesPerFrame", 250), 24);
    EXPECT_EQ(textAt("ecu.map", 300000), "180");
    EXPECT_EQ(textAt("ecu.clt", 300000), "90.5");

    theLogStore.removeLogFile(0);
    EXPECT_EQ(theLogStore.tickCount, 1000);
    EXPECT_EQ(rawAt("ecu.rpm", 10), 5010);
    EXPECT_NEAR(static_cast<double>(theLogStore.distanceTable[500]), 20000, 1);

    const std::vector<int> rpm = samplesOf("ecu.rpm");
    const wxString saved = sandbox().path("saved.tracemilllog");
    ASSERT_TRUE(thePacketLogFile.save(saved));
    ASSERT_EQ(tryLoad(saved), "");
    EXPECT_EQ(samplesOf("ecu.rpm"), rpm);
    EXPECT_EQ(textAt("ecu.map", 0), "180");
}

TEST_F(PacketLogFile, SavingDropsOnlyTheReservedAreaAndWhatWasCut)
{
    eBytes damaged = kBookmark;
    damaged[16] ^= 1;
    const eBytes packets = joined({kDictionary, literalFrames(), damaged});
    ASSERT_EQ(tryLoad(joined({packetLogHeader({.reservedBlocks = 3}), packets, fromHex("E8 02 00")})), "");
    EXPECT_EQ(theLogStore.loadedFiles[0].packetCount, 27);

    const wxString saved = sandbox().path("saved.tracemilllog");
    ASSERT_TRUE(thePacketLogFile.save(saved));
    eGzipInput input(saved);
    eBytes content(4096);
    content.resize(input.read(content));
    EXPECT_TRUE(input.isCompressed());
    EXPECT_EQ(content, joined({kHeader, packets}));
}

TEST_F(PacketLogFile, SavingNeedsAPacketLogAndReportsAFailedWrite)
{
    const wxString saved = sandbox().path("saved.tracemilllog");
    const std::string none =
        "File '" + toUtf8(saved) + "' was not saved: only a device's packet log can be saved, and none is loaded.";
    EXPECT_EQ(thePacketLogFile.refusalToSave(saved), none);
    EXPECT_FALSE(thePacketLogFile.save(saved));
    theLogStore.addLoadedFile("run.zorlog", false);
    EXPECT_EQ(thePacketLogFile.refusalToSave(saved), none);
    EXPECT_FALSE(thePacketLogFile.save(saved));

    ASSERT_EQ(tryLoad(literalLog(), true), "");
    EXPECT_EQ(thePacketLogFile.refusalToSave(saved), "");
    {
        const eFileSizeLimit fullDisk(50);
        EXPECT_FALSE(thePacketLogFile.save(saved));
    }
    EXPECT_FALSE(wxFileExists(saved));
    ASSERT_TRUE(thePacketLogFile.save(saved));
    ASSERT_EQ(tryLoad(saved), "");
    expectLiteralValues(0);
}

TEST_F(PacketLogFile, SavedAppendedLogsReadBackAsOneOnlyWithOneDictionary)
{
    const wxString saved = sandbox().path("saved.tracemilllog");
    ASSERT_EQ(tryLoad(literalLog()), "");
    ASSERT_EQ(tryLoad(literalLog(), true), "");
    ASSERT_TRUE(thePacketLogFile.save(saved));
    ASSERT_EQ(tryLoad(saved), "");
    EXPECT_EQ(theLogStore.tickCount, 1000);
    expectLiteralValues(999);

    // The other log's frames would be read with this dictionary, its map as clt and its clt as speed.
    ASSERT_EQ(tryLoad(widerLog(), true), "");
    const auto refusal = [&](int other) {
        return "File '" + toUtf8(saved) + "' was not saved: log '" + toUtf8(theLogStore.loadedFiles[other].fileName()) +
               "' comes from another device or dictionary than log '" + toUtf8(theLogStore.loadedFiles[0].fileName()) +
               "', and one saved file holds the logs of one dictionary only.";
    };
    EXPECT_EQ(thePacketLogFile.refusalToSave(saved), refusal(1));
    EXPECT_FALSE(thePacketLogFile.save(saved));
    for (const eHeaderSpec& otherDevice : {eHeaderSpec{.firmware = 990}, eHeaderSpec{.deviceType = 3}}) {
        ASSERT_EQ(tryLoad(literalLog()), "");
        ASSERT_EQ(tryLoad(joined({packetLogHeader(otherDevice), kDictionary, literalFrames()}), true), "");
        EXPECT_EQ(thePacketLogFile.refusalToSave(saved), refusal(1)) << otherDevice.deviceType;
        EXPECT_FALSE(thePacketLogFile.save(saved)) << otherDevice.deviceType;
    }
    ASSERT_EQ(tryLoad(saved), "");
    EXPECT_EQ(theLogStore.tickCount, 1000);
}

TEST_F(PacketLogFile, RefusedFileSaysWhyAndHarmsNoLoadedLog)
{
    const auto cut = [](eBytes bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const std::vector<std::pair<eBytes, wxString>> cases{
        {{}, "Corrupted file (1)"},
        {cut(kHeader, 3), "Corrupted file (1)"},
        {cut(kHeader, 127), "Corrupted file (2)"},
        {eBytes(200, 'x'), "Corrupted file (3)"},
        {cut(packetLogHeader({.reservedBlocks = 2}), 159), "Corrupted file (5)"},
        {packetLogHeader({.version = 4}), "Log data format V4 no longer supported."},
        {packetLogHeader({.version = 21}), "Log data format V21 no longer supported."},
        {packetLogHeader({.version = 11}), "File requires a newer version of the TRACEMILL to open. (file format V11)"},
        {packetLogHeader({.version = 27}), "File requires a newer version of the TRACEMILL to open. (file format V27)"},
    };
    ASSERT_EQ(tryLoad(literalLog()), "");
    for (const bool append : {false, true}) {
        for (const auto& [file, error] : cases)
            EXPECT_EQ(tryLoad(file, append), error);
        EXPECT_EQ(tryLoad(sandbox().path("missing.vdxlog"), append), "Load file could not be opened");
        EXPECT_NE(tryLoad(joined({kHeader, literalFrames(), sealedPacket(cut(kDictionary, 60))}), append), "");
    }
    EXPECT_EQ(theLogStore.fileCount(), 1);
    EXPECT_EQ(theLogStore.tickCount, 500);
    expectLiteralValues(0);
}

TEST_F(PacketLogFile, ReadingEndsQuietlyAtDamage)
{
    const std::vector<std::string> endings{"E8 02 05", "E8 02 05 02 00 44 00 01 00", "E5 00 00 08 00 00 00 00",
                                           "EA 00 00 00 00 00 00 00", "EA 00 FF F9 00 00 00 00"};
    for (const std::string& ending : endings) {
        const bool isCut = ending.starts_with("E8");
        loadPackets({literalFrames(5), fromHex(ending), isCut ? eBytes() : literalFrames(3000)});
        EXPECT_EQ(theLogStore.tickCount, 100) << ending;
    }
    EXPECT_EQ(sandbox().user.warnings, std::vector<std::string>{});

    EXPECT_EQ(tryLoad(kHeader), "");
    EXPECT_EQ(theLogStore.tickCount, 0);
    EXPECT_EQ(theLogStore.fileCount(), 1);
}

TEST_F(PacketLogFile, ALogWithoutADictionaryLoadsEmptyAndSaysWhy)
{
    // Only a header is an empty log, and nothing to tell.
    EXPECT_EQ(tryLoad(kHeader), "");
    EXPECT_EQ(sandbox().user.warnings, std::vector<std::string>{});

    for (const bool gzipped : {false, true}) {
        sandbox().user.warnings.clear();
        // Frames alone, or a first packet whose size is impossible.
        EXPECT_EQ(tryLoad(joined({kHeader, literalFrames(5)}), false, gzipped), "");
        EXPECT_EQ(tryLoad(joined({kHeader, fromHex("E3 00 00 00 00 00 00 00"), literalFrames(5)}), false, gzipped), "");
        EXPECT_EQ(theLogStore.tickCount, 0);
        const std::string warning = "The log '" + toUtf8(sandbox().path("run.vdxlog")) +
                                    "' holds no channel dictionary, so none of its samples could be read.";
        EXPECT_EQ(sandbox().user.warnings, (std::vector<std::string>{warning, warning}));
    }
}

TEST_F(PacketLogFile, CutGzipStreamLoadsAsFarAsItGoes)
{
    const wxString path = noisyLog().save(sandbox().path("whole.vdxlog"), true);
    ASSERT_EQ(tryLoad(path), "");
    std::vector<int> whole = samplesOf("ecu.d");
    ASSERT_EQ(whole.size(), 30000U);

    const std::string file = fileContent(path);
    ASSERT_EQ(tryLoad(sandbox().write("cut.vdxlog", file.substr(0, file.size() * 3 / 4))), "");
    EXPECT_NEAR(theLogStore.tickCount, 22500, 500);
    whole.resize(theLogStore.tickCount);
    EXPECT_EQ(samplesOf("ecu.d"), whole);
}

TEST_F(PacketLogFile, EveryGzipFormGivesTheSameSamplesThroughEitherInflater)
{
    // Every buffer of every slot, with its place on the tick line, and the bookmarks.
    const auto storeContent = [] {
        std::vector<std::int64_t> content{theLogStore.tickCount, std::ssize(theLogStore.bookmarks())};
        for (int slot = 0; slot < kChannelSlotCount; ++slot) {
            const eLogChannelData* data = theLogStore.channelData(slot);
            if (!data)
                continue;
            for (const auto& buffer : data->buffers()) {
                content.insert(content.end(), {slot, buffer->startTick(), buffer->frequencyIndex(), buffer->count()});
                if (buffer->width() != eSampleWidth::Array) {
                    std::vector<int> samples(static_cast<std::size_t>(buffer->count()));
                    buffer->read(0, samples);
                    content.insert(content.end(), samples.begin(), samples.end());
                    continue;
                }
                for (int index = 0; index < buffer->count(); ++index) {
                    const eArraySample sample = buffer->arraySample(index);
                    content.insert(content.end(), sample.begin(), sample.end());
                }
            }
        }
        return content;
    };
    const wxString plainPath = writeSimulatedLog(sandbox().path("plain.vdxlog"), {.laps = 1}).path;
    ASSERT_EQ(tryLoad(plainPath), "");
    const std::vector<std::int64_t> plain = storeContent();
    const std::vector<eGzipForm> forms = gzipForms(readWholeFile(plainPath), 2);
    // Large enough to be inflated ahead on a thread.
    ASSERT_GT(forms.front().file.size(), 1U << 18) << readWholeFile(plainPath).size();

    for (const eGzipForm& form : forms) {
        // What zlib's reader keeps of a stream damaged inside depends on its reads; the Gzip tests show the rest.
        if (form.isCorrupt)
            continue;
        SCOPED_TRACE(form.name);
        const wxString path = sandbox().write("form.vdxlog", form.file);
        setInflater(eInflater::Zlib);
        const wxString zlibError = tryLoad(path);
        const std::vector<std::int64_t> zlib = storeContent();
        setInflater(eInflater::Fast);
        EXPECT_EQ(tryLoad(path), zlibError);
        EXPECT_TRUE(storeContent() == zlib);
        if (form.isWhole)
            EXPECT_TRUE(zlib == plain);
    }
    EXPECT_EQ(sandbox().user.warnings, std::vector<std::string>{});
}

TEST_F(PacketLogFile, SmallFileCannotTakeAllMemory)
{
    // Every repeat of a sequence number opens a buffer, and so a page, for each of eleven channels.
    loadPackets(std::vector(100000, literalFrames(1)));
    EXPECT_LT(eLogBuffer::allocatedPages(), 40000);
    EXPECT_EQ(sandbox().user.warnings.size(), 1U);
}

TEST_F(PacketLogFile, LoadKeepsTheUsersChannelSettings)
{
    ASSERT_EQ(tryLoad(literalLog()), "");
    theLogMap.findChannel("ecu.rpm")->redline = 7200;
    logChannelsConfigChanged = true;

    for (int load = 0; load < 2; ++load) {
        ASSERT_EQ(tryLoad(widerLog()), "");
        EXPECT_EQ(theLogMap.findChannel("ecu.rpm")->redline, 7200);
    }
}

TEST_F(PacketLogFile, AfterLoadStepsFollowTheReadingAndShareItsProgress)
{
    eRecordedSteps steps;
    const eSubscription subscription = theBroadcast.subscribe([&](eChange change) {
        steps.calls += change == eChange::LoadStarting ? "stop " : change == eChange::Store ? "views" : "";
    });

    ASSERT_EQ(tryLoad(noisyLog().bytes()), "");
    EXPECT_EQ(steps.calls, "stop aliases laps(0,30000) maths+progress camera aliases first circuit views");
    const std::vector<int>& values = sandbox().user.progressValues;
    ASSERT_GT(values.size(), 1U);
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end(), std::greater_equal()), values.end());
    EXPECT_EQ(values.back(), 50);

    steps.calls.clear();
    theLogStore.batchMode = true;
    ASSERT_EQ(tryLoad(literalLog(), true), "");
    EXPECT_EQ(steps.calls, "stop aliases laps(300000,300500) maths camera aliases append circuit views");
    EXPECT_EQ(sandbox().user.progressDisplays, 1);
}

TEST_F(PacketLogFile, DistanceFallsBackToTheOtherSpeed)
{
    ePacketLogWriter log(deviceWith({{"GPS", "gps.", {{"speed", U16, "km/h"}}}}),
                         {{"gps.speed", [](int) { return 36; }}});
    log.addFrames(25);
    theLogStore.speedSource = eSpeedSource::Ecu;
    ASSERT_EQ(tryLoad(log.bytes()), "");
    EXPECT_EQ(theLogStore.speedSource, eSpeedSource::Gps);
    EXPECT_NEAR(static_cast<double>(theLogStore.distanceTable[500]), 10000, 1);

    ASSERT_EQ(tryLoad(literalLog()), "");
    EXPECT_EQ(theLogStore.speedSource, eSpeedSource::Ecu);
    EXPECT_TRUE(theLogStore.hasDistance());
}

TEST_F(PacketLogFile, ExtensionChoosesTheReaderInAnyCase)
{
    for (const std::string name : {"a.vdxlog", "a.RKULOG", "a.zormaxlog", "a.zormaxdlog", "a.tracemilllog", "a.txt"})
        EXPECT_EQ(tryLoad(sandbox().write(name, literalLog())), "") << name;
    for (const std::string name : {"a.ZorLog", "a.zornlog", "a.zornlog3", "a.bg3"})
        EXPECT_NE(tryLoad(sandbox().write(name, literalLog())), "") << name;
}
