#include "Engine/Formats/ZorLog.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

using eInts = std::vector<int>;

class ZorLog : public testing::Test {
protected:
    void SetUp() override { theLogMap.loadProjectDef(); }

    /// Replaces the example descriptions with one of the test's own.
    static void describe(const std::string& folder, const std::string& symbols)
    {
        sandbox().write("data/Xml/" + folder + "/log.xml",
                        "<project><frameData><variables>" + symbols + "</variables></frameData></project>");
        setDataPath(sandbox().path("data"));
    }

    bool open(const wxString& path, bool append = false) { return openLogFile(path, error, append); }
    bool open(const eZorLogWriter& log, bool append = false) { return open(log.save(sandbox().path("log")), append); }

    static eInts rawAt(const wxString& name, const eInts& ticks)
    {
        eChannelReader reader(theLogMap.findChannelIndex(name), -999);
        eInts values;
        for (const int tick : ticks)
            values.push_back(reader.valueAtTick(tick));
        return values;
    }

    static wxString textAt(const wxString& name, int tick)
    {
        return theLogMap.channel(theLogMap.findChannelIndex(name)).formatRaw(rawAt(name, {tick})[0]);
    }

    wxString error;
};

TEST_F(ZorLog, AllSixFormatsLoadWithTheExampleDescriptions)
{
    for (const eZorFormat format : kZorFormats) {
        const eZorLogWriter log = exampleZorLog(format);
        SCOPED_TRACE(log.extension());
        ASSERT_TRUE(open(log)) << error;
        EXPECT_EQ(theLogStore.fileCount(), 1);
        EXPECT_EQ(theLogStore.visibleTickCount, format == eZorFormat::Bgg ? 30100 : 30000);
        EXPECT_EQ(textAt("ecu.rpm", 12500), "5000");
        EXPECT_EQ(textAt("ecu.gear", 12500), "3");
        EXPECT_EQ(textAt("ecu.tps", 12500), "100");
        EXPECT_EQ(textAt("ecu.clt", 12500), "90.5");
        EXPECT_EQ(textAt(theLogMap.channel(theLogMap.cachedIds().vehicleSpeed).name, 12500), "100.0");
        for (const eLogChannel& channel : theLogMap.channels()) {
            if (channel.name == "ecu.map" || channel.name == "ecu.oilPress" || channel.name == "ecu.injPW") {
                EXPECT_NE(channel.quantity(), 0) << channel.name;
            }
        }
    }
    EXPECT_TRUE(sandbox().user.warnings.empty());
}

TEST_F(ZorLog, LiteralFilesDecodeSignsBitsAndPercentages)
{
    const std::string symbols = "<symbol name='word' storage='word'/><symbol name='sword' storage='sword'/>"
                                "<symbol name='low' storage='ubyte:3'/><symbol name='high' storage='sbyte:5'/>"
                                "<symbol name='percent' storage='percent7'/>";
    const eBytes record = {0xB8, 0xCB, 0x85, 0xFF, 0xED, 0x40};
    struct eFile {
        const char* name;
        const char* folder;
        eBytes head;
        std::size_t recordStart, size;
        int ticks;
    };
    const eFile files[] = {
        {"a.zorlog", "ZOR", {0x80, 0x60, 0x40, 0x20, 1, 0, 0, 0, 1, 0, 0, 0}, 12, 268, 50},
        {"a.zornlog", "ZOR_NOVA", {0x82, 0x60, 0x44, 0x22, 6, 0, 0, 0, 1, 0, 0, 0}, 12, 320, 20},
        {"a.zornlog3", "ZOR_NOVA_V3", {0x82, 0x60, 0x44, 0x32, 13, 0, 0, 0, 1, 0, 0, 0}, 12, 516, 20},
        {"a.BGC", "ZOR", {0x1F, 0x8B, 8}, 512, 768, 25},
        {"a.bgg", "ZOR_NOVA", {0x61, 0x73, 0x88, 0x22}, 513, 2561, 140},
        {"a.bg3", "ZOR_NOVA_V3", {0x62, 0x73, 0x88, 0x22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}, 512, 1024, 20},
    };
    for (const eFile& file : files) {
        SCOPED_TRACE(file.name);
        describe(file.folder, symbols);
        eBytes bytes = file.head;
        bytes.resize(file.size);
        std::copy(record.begin(), record.end(), &bytes[file.recordStart]);
        ASSERT_TRUE(open(sandbox().write(file.name, bytes))) << error;

        eInts values;
        for (const char* name : {"word", "sword", "low", "high", "percent"})
            values.push_back(rawAt(name, {0})[0]);
        EXPECT_EQ(values, (eInts{52152, -123, 5, -3, 50}));
        EXPECT_EQ(theLogStore.tickCount, file.ticks);
    }
}

TEST_F(ZorLog, LiteSamplesKeepTheirTimeWhenTheRateChanges)
{
    describe("ZOR", "<symbol name='n' storage='ubyte'/>");
    eZorLogWriter log;
    for (const std::uint8_t isFast : {1, 1, 0, 0, 1, 0}) {
        eBytes& record = log.records.emplace_back(256, isFast);
        record[0] = static_cast<std::uint8_t>(log.records.size());
    }
    ASSERT_TRUE(open(log));
    EXPECT_EQ(theLogStore.tickCount, 225);
    EXPECT_EQ(rawAt("n", {24, 25, 50, 99, 100, 149, 150, 174, 175}), (eInts{1, 2, 3, 3, 4, 4, 5, 5, 6}));
}

TEST_F(ZorLog, NovaV3ChannelsHaveTheirOwnRates)
{
    describe("ZOR_NOVA_V3", "<symbol name='two' storage='word' logFreqMult='2'/>"
                            "<symbol name='four' storage='ubyte' logFreqMult='4'/>"
                            "<symbol name='ten' storage='ubyte' logFreqMult='10'/>"
                            "<symbol name='misfit' storage='word' logFreqMult='300'/>");
    const eBytes record = {1, 0, 2, 0, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(open({eZorFormat::Zornlog3, std::vector<eBytes>(300, record)}));
    const eInts ticks = {5980, 5985, 5990, 5999};
    EXPECT_EQ(rawAt("two", ticks), (eInts{1, 1, 2, 2}));
    EXPECT_EQ(rawAt("four", ticks), (eInts{1, 2, 3, 4}));
    EXPECT_EQ(rawAt("ten", ticks), (eInts{1, 3, 6, 10}));
    EXPECT_EQ(rawAt("misfit", {0}), eInts{-999});
}

TEST_F(ZorLog, AppendingKeepsTheFirstLogAndUnsavedSettings)
{
    theLogStore.speedSource = eSpeedSource::Ecu;
    ASSERT_TRUE(open(exampleZorLog(eZorFormat::Zornlog)));
    theLogMap.findChannel("ecu.rpm")->redline = 7200;
    logChannelsConfigChanged = true;

    ASSERT_TRUE(open(exampleZorLog(eZorFormat::Bgg), true));
    ASSERT_EQ(theLogStore.fileCount(), 2);
    EXPECT_EQ(theLogStore.loadedFiles[1].span.startTick, 300000);
    EXPECT_EQ(theLogStore.loadedFiles[1].span.endTick, 330100);
    EXPECT_EQ(rawAt("ecu.rpm", {2500, 299999, 300000, 302500}), (eInts{5000, 6984, 3000, 5000}));
    EXPECT_GT(theLogStore.distanceTable[330000], theLogStore.distanceTable[300000]);
    EXPECT_EQ(theLogMap.findChannel("ecu.rpm")->redline, 7200);
}

TEST_F(ZorLog, AFailureHasATextAndChangesNothing)
{
    ASSERT_TRUE(open(exampleZorLog(eZorFormat::Zornlog3)));
    const auto expectRefused = [&](const wxString& path, const wxString& text) {
        for (const bool append : {false, true}) {
            error.clear();
            EXPECT_FALSE(open(path, append)) << path;
            EXPECT_TRUE(error.Contains(text)) << error;
            EXPECT_EQ(theLogStore.fileCount(), 1);
            EXPECT_EQ(theLogStore.tickCount, 30000);
            EXPECT_EQ(textAt("sensors/vehicleSpeed", 12500), "100.0");
        }
    };

    const std::pair<eZorLogWriter, const char*> refused[] = {
        {{.format = eZorFormat::Zorlog, .magic = 0x22446081}, "is not a ZOR Lite log"},
        {{.format = eZorFormat::Zornlog, .magic = 0x32446082}, "is not a ZOR NOVA log"},
        {{.format = eZorFormat::Zornlog3, .magic = 0x22446082}, "is not a ZOR NOVA V3 log"},
        {{.format = eZorFormat::Bg3, .magic = 0x22887361}, "is not a ZOR NOVA V3 log"},
        {{.format = eZorFormat::Zorlog, .version = -1}, "unsupported version"},
        {{.format = eZorFormat::Zornlog, .version = -1}, "unsupported version"},
        {{.format = eZorFormat::Zornlog, .version = 7}, "Log file was created with the higher software version!"},
        {{.format = eZorFormat::Zornlog3, .version = 10}, "unsupported version 10"},
    };
    for (const auto& [log, text] : refused)
        expectRefused(log.save(sandbox().path("bad")), text);
    for (const eZorFormat format : kZorFormats) {
        const eZorLogWriter log{format};
        expectRefused(sandbox().path("missing") + log.extension(), "could not be opened");
        expectRefused(sandbox().write(std::string("cut") + log.extension(), eByteSpan(log.bytes()).first(11)),
                      "is not a");
    }

    const wxString sound = exampleZorLog(eZorFormat::Bgc).save(sandbox().path("sound"));
    setDataPath(sandbox().path("data"));
    expectRefused(sound, "Could not load the log.xml file for the ZOR_NOVA.");
    sandbox().write("data/Xml/ZOR/log.xml", "<project/>");
    expectRefused(sound, "Could not load the log.xml file for the ZOR_NOVA.");
    EXPECT_TRUE(sandbox().user.messages.empty());

    // A description of more variables than the registry has slots for, which ended the program, is refused; one of as
    // many as it has is read. The block of byte channels, the four standard ones among them, is rounded up to four
    // slots, and the seven logger channels come behind the others.
    const auto variables = [](int bytes, int words) {
        std::string symbols;
        for (int i = 0; i < bytes + words; ++i)
            symbols += "<symbol name=\"v" + std::to_string(i) +
                       (i < bytes ? R"(" storage="ubyte:1"/>)" : R"(" storage="word"/>)");
        return symbols;
    };
    const struct {
        int bytes;
        int words;
        int slots;  ///< 0 where the description is read
    } sizes[] = {{3572, 2, 3585}, {3573, 0, 3587}, {10'000, 0, 10'011}, {3572, 1, 0}};
    for (const auto& [bytes, words, slots] : sizes) {
        SCOPED_TRACE(bytes + words);
        describe("ZOR", variables(bytes, words));
        if (slots == 0) {
            EXPECT_TRUE(open(sound)) << error;
            EXPECT_NE(theLogMap.findChannelIndex("v3572"), kNoChannel);
            continue;
        }
        expectRefused(sound, "Could not load the log.xml file for the ZOR_NOVA.");
        const std::string tooMany = "Too many channels per device (" + std::to_string(slots) + ", max 3584).";
        EXPECT_EQ(std::exchange(sandbox().user.warnings, {}), (std::vector<std::string>{tooMany, tooMany}));
    }
}

}  // namespace
