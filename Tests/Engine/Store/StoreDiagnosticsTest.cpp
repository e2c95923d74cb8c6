#include "Engine/Store/StoreDiagnostics.h"

#include "Engine/Base/Trace.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

namespace {

TEST(StoreDiagnostics, CountsTheStore)
{
    declareChannels({{"ecu.rpm"}});
    addTestLog(1234567);
    fillConstantChannel("ecu.rpm", 25, 1);
    theLogStore.loadedFiles[0].packets.bytes = 1 << 19;
    theLogStore.loadedFiles[0].packetCount = 1000;
    EXPECT_THAT(eStoreStatistics::of(theLogStore).texts(),
                testing::ElementsAre("time: 0h 41m 09s", "d-memory: 0.12 MB", "p-memory: 0.52 MB", "#channels: 1",
                                     "#buffers: 1", "#pages: 31"));
}

TEST(StoreDiagnostics, TracesMemoryEveryFiveMinutes)
{
    openTraceFile(sandbox().path("trace.txt"));
    eMemoryTrace trace;
    for (const int ticks : {149999, 150000, 160000})
        trace.update({.ticks = ticks, .channels = 1, .buffers = 2, .pages = 3});
    openTraceFile({});
    EXPECT_EQ(fileContent(sandbox().path("trace.txt")),
              "[0h 05m 00s]: MEM: 0.00 MB + 0.00 MB, 1 channels, 2 buffers, 3 pages\n");
}

TEST(StoreDiagnostics, ListsTheVersionsOfEachLog)
{
    EXPECT_EQ(firmwareInfoText(theLogStore), "");
    addTestLog(20, "a.vdxlog");
    eLogHeader& header = theLogStore.loadedFiles[0].header;
    header[13] = 0x31;
    header[14] = 0x01;
    header[15] = 0x02;
    EXPECT_EQ(firmwareInfoText(theLogStore), "a.vdxlog: fw:4.9, cl:25.8");
    header[19] = 3;
    addTestLog(20, "b.bgc");
    EXPECT_EQ(firmwareInfoText(theLogStore), "A: a.vdxlog: fw:4.9, cl:25.8.3\nB: b.bgc: fw:0.0, cl:0.0");
}

}  // namespace
