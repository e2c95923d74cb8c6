#include "Engine/Graph/ChannelExtremes.h"

#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

using testing::FieldsAre;

namespace {

class ChannelExtremes : public testing::Test {
protected:
    ChannelExtremes()
    {
        declareChannels({{.name = "ecu.clt", .divider = 10},
                         {"ecu.unlogged"},
                         {"ecu.cells", "u8x16"},
                         {.name = "gps.speed", .unit = "m/s"}});
        addTestLog(4000);
    }

    static eChannelExtremes of(const char* name, int from, int to)
    {
        return findChannelExtremes(testChannelId(name), from, to);
    }
};

TEST_F(ChannelExtremes, AreTheFirstTicksThatShowThem)
{
    fillChannel("ecu.clt", 25, {1, 9, 5, 9, 2}, 100);
    fillChannel("ecu.clt", 25, {-3}, 2000);
    EXPECT_THAT(of("ecu.clt", 0, 2000), FieldsAre(10, 100, 1, 90, 120, 9));
    EXPECT_THAT(of("ecu.clt", 130, 180), FieldsAre(50, 140, 5, 90, 130, 9));
    EXPECT_THAT(of("ecu.clt", 1000, 2001), FieldsAre(-30, 2000, -3, 20, 1000, 2));
    EXPECT_THAT(of("ecu.clt", 3000, 3001), FieldsAre(-31, 3000, -3.1, -29, 3000, -2.9));
    EXPECT_FALSE(of("ecu.clt", 0, 100).found());

    fillArrayChannel("ecu.cells", 25, {{1, 2, 200}});
    EXPECT_THAT(of("ecu.cells", 0, 20), FieldsAre(0, 0, 0, 200, 0, 200));
}

TEST_F(ChannelExtremes, StayWithinTheComparedLaps)
{
    fillConstantChannel("gps.speed", 25, 50);  // one distance unit a tick
    fillChannel("ecu.clt", 1, {5, 2, 99, -99, 7, 99});
    addTestLaps({0, 1000, 2000, 2500, 4000});

    theLogStore.compareLaps(0, 2, eXAxisMode::Distance, false, eSpeedSource::Gps);
    EXPECT_THAT(of("ecu.clt", 100, 5000), FieldsAre(20, 500, 2, 70, 100, 7));
    theLogStore.compareLaps(0, 2, eXAxisMode::Time, false, eSpeedSource::Gps);
    EXPECT_THAT(of("ecu.clt", 0, 5000), FieldsAre(20, 500, 2, 70, 0, 7));
    theLogStore.setCurrentLapOffset(-100);
    EXPECT_THAT(of("ecu.clt", 100, 5000), FieldsAre(20, 500, 2, 70, 100, 7));
}

TEST_F(ChannelExtremes, FitAnAxisWithoutTheChannelsThatHaveNoValue)
{
    fillChannel("ecu.clt", 25, {80, 90}, 100);
    eGraphTab tab;
    tab.createGraph(std::array{testChannelId("ecu.unlogged"), testChannelId("ecu.clt")}, false);
    const eGraphAxis& axis = tab.graphs[0].axes[0];
    tab.fitCurrentAxis(0, 100);
    EXPECT_TRUE(axis.autoscale);
    tab.fitCurrentAxis(0, 200);
    EXPECT_FALSE(axis.autoscale);
    EXPECT_EQ(std::pair(axis.min, axis.max), std::pair(80.0, 90.0));
}

}  // namespace
