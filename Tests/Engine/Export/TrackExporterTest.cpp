#include "Engine/Export/TrackExporter.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Export/TrackSamples.h"
#include "Engine/Formats/Lzf.h"
#include "Engine/Graph/GraphTab.h"
#include "Platform/Paths.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

namespace {

/// A channel with one raw value, and the bytes that it must give at an offset of a sample.
struct ePlacement {
    std::string channel;
    int raw;
    int offset;
    eBytes bytes;
};

const std::vector<ePlacement> kPlacements = {
    {"ecu.rpm", 0x1234, 0, {0x34, 0x12}},
    {"ecu.tps", 999, 2, {99}},
    {"ecu.iat", -55, 3, {251}},
    {"ecu.map", 2579, 4, {1, 1}},
    {"ecu.injPW", 0x0302, 6, {2, 3}},
    {"ecu.analog1", 0x0504, 8, {4, 5}},
    {"ecu.analog2", 0x0706, 10, {6, 7}},
    {"ecu.analog3", 0x0908, 12, {8, 9}},
    {"ecu.analog4", 0x0B0A, 14, {10, 11}},
    {"ecu.speed", 2680, 16, {12, 1}},
    {"ecu.oilTemp", 1105, 19, {110}},
    {"ecu.oilPress", 450, 20, {72}},
    {"ecu.fuelPress", 310, 21, {49}},
    {"ecu.clt", -105, 22, {246, 255}},
    {"ecu.lambda1", 850, 26, {108}},
    {"ecu.gear", 4, 32, {4}},
    {"ecu.battery", 1380, 34, {255, 1}},
    {"ecu.errorFlags", 0x0E0D, 36, {13, 14}},
    {"rku1.status", 21, 56, {21}},
    {"rku1.totalCurrent", 22, 57, {22}},
    {"rku1.battery", 23, 58, {23}},
    {"rku1.boardTemperatureL", -1, 59, {255}},
    {"rku1.boardTemperatureR", 30, 60, {30, 142}},
    {"rku1.o1.status", 5, 64, {0xA0}},
    {"rku1.o3.active", 1, 65, {0x10}},
    {"rku1.o14.status", 3, 70, {0x06}},
    {"rku1.o16.active", 1, 71, {0x01}},
    {"rku1.o1.current", 31, 88, {31}},
    {"rku1.o16.current", 32, 103, {32}},
    {"gps.latitude", 0x01020304, 120, {1, 2, 3, 4}},
    {"gps.longitude", -2, 124, {255, 255, 255, 254}},
    {"gps.speed", 0x0506, 128, {5, 6}},
    {"gps.status", 5, 135, {5}},
    {"gps.fusionStatus", 2, 135, {0x15}},
    {"gps.accX", 0x0708, 146, {7, 8}},
    {"gps.accY", -3, 148, {255, 253}},
    {"gps.accZ", 0x090A, 150, {9, 10}},
};

/// Returns the first sample that the log must give.
eBytes logEveryPlacement()
{
    std::vector<eTestChannel> channels{{.name = "ttc.tireTempFL", .type = "u8x16"},
                                       {.name = "ttc.tireTempRR", .type = "u8x16"}};
    for (const ePlacement& placement : kPlacements)
        channels.push_back({.name = placement.channel, .type = "s32"});
    declareChannels(channels);
    addTestLog(2000);

    eBytes sample(kTrackSampleBytes);
    for (const ePlacement& placement : kPlacements) {
        fillConstantChannel(placement.channel, 25, placement.raw);
        std::ranges::copy(placement.bytes, sample.begin() + placement.offset);
    }
    fillArrayChannel("ttc.tireTempFL", 25, {eArraySample{201}});
    fillArrayChannel("ttc.tireTempRR", 25, {eArraySample{0, 80}});
    sample[152] = 100;
    sample[201] = 40;
    return sample;
}

TEST(TrackSamples, PutEachChannelInItsPlace)
{
    const eBytes expected = logEveryPlacement();
    EXPECT_EQ(buildTrackSamples(0, 1), expected);
}

TEST(TrackSamples, AlternateThePowerUnitsAndHoldTheLastPosition)
{
    declareChannels({{.name = "rku1.status"}, {.name = "rku2.status"}, {.name = "gps.latitude", .type = "s32"}});
    addTestLog(100);
    fillChannel("rku1.status", 25, {1});
    fillChannel("rku2.status", 25, {2});
    fillChannel("gps.latitude", 25, {5, 0, 7, 0, 9});

    const eBytes samples = buildTrackSamples(1, 4);
    const auto column = [&](int offset) {
        std::vector<int> bytes;
        for (std::size_t i = offset; i < samples.size(); i += kTrackSampleBytes)
            bytes.push_back(samples[i]);
        return bytes;
    };
    EXPECT_EQ(column(56), (std::vector{1, 2, 1, 2}));
    EXPECT_EQ(column(123), (std::vector{0, 7, 7, 9}));
}

TEST(TrackExporter, WritesTheSameBytesInFourForms)
{
    logEveryPlacement();
    const wxString path = sandbox().path("track.h");
    ASSERT_TRUE(eTrackExporter().exportLog(path, eGraphTab(), 30, 1001));

    const std::string raw = fileContent(path + ".bin");
    const std::string compressed = fileContent(path + ".cmpr");
    EXPECT_EQ(raw, asText(buildTrackSamples(1, 50)));
    eBytes decoded(raw.size() + 1);
    decoded.resize(lzf_decode(asBytes(compressed), decoded));
    EXPECT_EQ(asText(decoded), raw);

    EXPECT_THAT(fileContent(path), testing::HasSubstr("[8] = {\r\n\t{\r\n\t\t{ 52, 18, 99, 251, 1, 1, 2, 3 },\r\n"));
    for (const std::string& text : {fileContent(path), fileContent(path + "h")})
        EXPECT_EQ(std::ranges::count(text, '\r'), std::ranges::count(text, '\n'));

    sandbox().write("dump.cpp", R"(#include "track.h"
        #include "track.hh"
        #include <stdio.h>
        int main() {
            fwrite(TrackLogData, 1, sizeof TrackLogData, stdout);
            fwrite(g_compressedData, 1, sizeof g_compressedData, stdout);
        })");
    const eProgramResult compiled = runProgram({"c++", "-o", "dump", "dump.cpp"});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.errors;
    EXPECT_EQ(runProgram({"./dump"}).output, raw + compressed);
}

TEST(TrackExporter, ReplacesNoFileWhenOneOfTheFourCannotBeWritten)
{
    const wxString path = sandbox().write("track.h", "earlier");
    ensureFolder(path + ".cmpr");
    EXPECT_FALSE(eTrackExporter().exportAndReport(path, eGraphTab(), 0, 0));
    EXPECT_EQ(sandbox().user.messages, std::vector{"File '" + toUtf8(path) + ".cmpr' could not be saved."});
    EXPECT_EQ(fileContent(path), "earlier");
    EXPECT_EQ(listFiles(sandbox().path()).size(), 1U);
}

}  // namespace
