#include "Engine/Graph/GraphContent.h"

#include "Engine/Channels/LogMap.h"
#include "Support/Engine/Printers.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

namespace {

class GraphContent : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.temp", .divider = 10, .offset = -40},
                         {.name = "ecu.state", .type = "u8", .items = {"Idle", "Run"}},
                         {.name = "ecu.flags", .type = "u8", .items = {"a", "b"}, .isBitfield = true},
                         {.name = "ecu.errors", .type = "u8", .items = {"c"}, .isBitfield = true},
                         {.name = "tyre.temp", .type = "u8x16", .divider = 2, .offset = 10},
                         {.name = "tyre.wear", .type = "u8x16", .divider = 4}});
        addTestLog(2000);
        fillChannel("ecu.temp", 500, {10, 20, 60, 30}, 100);
        fillChannel("ecu.state", 500, {1, 7});
        fillChannel("ecu.flags", 500, {3, 2});
        fillChannel("ecu.errors", 500, {1, 0});
        fillArrayChannel("tyre.temp", 500, {{0, 0, 41}});
        fillArrayChannel("tyre.wear", 500, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5}});
        for (const char* name : {"ecu.temp", "ecu.state"})
            theLogMap.channel(testChannelId(name)).filterSamples = 0;
    }

    /// The first channel's, in a graph that is 115 pixels high.
    eTrace traceAmong(std::initializer_list<const char*> names)
    {
        m_graph = {};
        for (const char* name : names)
            m_graph.addChannel({eChannelRef::fromName(name)});
        return eGraphContent(m_graph, 115).traces.at(0);
    }

private:
    eGraph m_graph;
};

TEST_F(GraphContent, ChannelsKeepTheirKindOnlyAmongTheirLike)
{
    const struct {
        std::initializer_list<const char*> names;
        eTraceKind kind;
        const char* text;
    } cases[] = {{{"ecu.state"}, eTraceKind::Enumeration, "Run"},
                 {{"ecu.state", "ecu.temp"}, eTraceKind::Line, "1"},
                 {{"ecu.flags", "gone"}, eTraceKind::BitLanes, ""},
                 {{"ecu.flags", "ecu.errors"}, eTraceKind::Line, "3"},
                 {{"ecu.flags.b"}, eTraceKind::Line, "1"},
                 {{"tyre.temp"}, eTraceKind::HeatMap, "10.0 - 30.5"},
                 {{"tyre.temp", "ecu.temp"}, eTraceKind::ArrayReadout, "10.0 - 30.5"},
                 {{"tyre.wear"}, eTraceKind::HeatMap, "0.3 - 1.3"},  // halves away from zero
                 {{"gone"}, eTraceKind::None, ""}};
    for (const auto& expected : cases) {
        const eTrace trace = traceAmong(expected.names);
        EXPECT_EQ(trace.kind, expected.kind) << *expected.names.begin();
        EXPECT_EQ(trace.readout(0, std::nullopt).text, expected.text) << *expected.names.begin();
    }
    EXPECT_EQ(traceAmong({"ecu.state"}).readout(1, std::nullopt).text, "Invalid");
}

TEST_F(GraphContent, ReadsValuesDifferencesAndMeansButNothingBeforeTheFirstSample)
{
    eTrace trace = traceAmong({"ecu.temp"});
    trace.mapping.minimum = 0;
    trace.mapping.maximum = 80;
    EXPECT_EQ(trace.readout(102, std::nullopt).text, "60.0");
    EXPECT_EQ(trace.readout(102, std::nullopt).y, 32);
    EXPECT_EQ(trace.readout(103, 102).text, "-30.0");
    EXPECT_EQ(trace.readout(103, 102).referenceText, "60.0");
    EXPECT_EQ(trace.readout(99, std::nullopt).text, "");
    EXPECT_EQ(trace.readout(102, 99).text, "");

    theLogMap.channel(trace.id).filterSamples = 2;
    EXPECT_EQ(traceAmong({"ecu.temp"}).readout(102, std::nullopt).text, "40.0");
    theLogMap.channel(trace.id).filterSamples = 5000;
    EXPECT_EQ(traceAmong({"ecu.temp"}).filterSamples, 1000);
    theLogMap.channel(testChannelId("ecu.state")).filterSamples = 5;
    EXPECT_EQ(traceAmong({"ecu.state"}).filterSamples, 0);
}

TEST_F(GraphContent, ReadsNothingInALaterLogThatLacksTheChannel)
{
    // A second log, behind the first, records the state but not the temperature. At its cursor the legend shows no
    // temperature, as the channel report shows none, rather than the first log's last one.
    const int start = addTestLog(2000, "other.vdxlog");
    fillChannel("ecu.state", 500, {1, 1, 1, 1}, 100);
    eTrace trace = traceAmong({"ecu.temp"});
    trace.mapping.minimum = 0;
    trace.mapping.maximum = 80;
    ASSERT_EQ(trace.readout(102, std::nullopt).text, "60.0");
    EXPECT_EQ(trace.readout(start + 500, std::nullopt).text, "");
    EXPECT_EQ(trace.readout(start + 500, 102).text, "");
}

}  // namespace
