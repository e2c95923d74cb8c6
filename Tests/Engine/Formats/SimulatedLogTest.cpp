#include "Support/Logs/SimulatedLog.h"

#include "PacketLogTesting.h"

namespace {

class SimulatedLog : public ePacketLogTest {
protected:
    static eSimulatedRun load(const eSimulation& simulation)
    {
        eSimulatedRun run = writeSimulatedLog(sandbox().path("run.vdxlog"), simulation);
        EXPECT_EQ(tryLoad(run.path), "");
        EXPECT_EQ(sandbox().user.warnings, std::vector<std::string>{});
        return run;
    }

    static double valueAt(const wxString& name, int tick)
    {
        return theLogMap.findChannel(name)->rawToPhysical(rawAt(name, tick));
    }
};

}  // namespace

TEST_F(SimulatedLog, EveryKindOfRunLoadsAsItWasDriven)
{
    for (const eProjectType type :
         {eProjectType::Circuit, eProjectType::Rally, eProjectType::Drag, eProjectType::Dyno}) {
        SCOPED_TRACE(static_cast<int>(type));
        theLogStore.speedSource = eSpeedSource::Ecu;
        const eSimulatedRun run = load({.type = type, .laps = 2, .origin = {-33.5, -70.25}});
        EXPECT_EQ(theLogStore.tickCount, run.tickCount);
        EXPECT_NEAR(static_cast<double>(theLogStore.distanceTable[run.tickCount]) / 1000, run.distance, 1);

        ASSERT_EQ(run.crossings.size(), type == eProjectType::Circuit ? 3U : 2U);
        int lap = 0;
        for (const eSimulatedRun::eCrossing& crossing : run.crossings) {
            EXPECT_EQ(rawAt("vdx.track.lap", crossing.tick - 1), lap);
            EXPECT_EQ(rawAt("vdx.track.lap", crossing.tick), ++lap);
            EXPECT_NEAR(valueAt("gps.latitude", crossing.tick), crossing.position.latitude, 4e-5);
            EXPECT_NEAR(valueAt("gps.longitude", crossing.tick), crossing.position.longitude, 4e-5);
        }
    }
}

TEST_F(SimulatedLog, HasEnumerationsBitsAndArrays)
{
    const int flatOut = load({.laps = 1}).crossings[0].tick;
    EXPECT_EQ(rawAt("ecu.state", flatOut), 2);
    EXPECT_GE(theLogMap.findChannel("ecu.state")->paramListIndex(), 0);
    EXPECT_TRUE(isBitId(findChannelByName("ecu.errorFlags.knock")));

    const eArraySample tread = eChannelReader("ttc.tireTempFL").arrayValueAtTick(flatOut);
    EXPECT_GT(tread.front(), 2 * 50);
    EXPECT_GT(tread.back(), tread.front());
}

TEST_F(SimulatedLog, SeedAloneVariesTheDriving)
{
    load({.laps = 0, .seed = 5});
    const std::vector<int> speeds = samplesOf("ecu.speed");
    load({.laps = 0, .seed = 5, .form = eFrameForm::Profiled});
    EXPECT_EQ(samplesOf("ecu.speed"), speeds);
    load({.laps = 0, .seed = 6});
    EXPECT_NE(samplesOf("ecu.speed"), speeds);
}
