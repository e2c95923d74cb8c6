// The channel settings across everything that rebuilds the registry.
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Store/AlarmList.h"
#include "Engine/Store/ChannelRef.h"
#include "ProjectFixture.h"
#include "Support/Logs/ZorLogWriter.h"

namespace {

using ChannelSettings = ProjectFixture;

eLogChannel& channel(const wxString& name)
{
    return theLogMap.channel(eChannelRef::fromName(name).id);
}

TEST_F(ChannelSettings, OutlastClearingTheLogsAndSavingTheProject)
{
    ASSERT_TRUE(openLog(writeLog("a.vdxlog")));
    channel("cl.bytesPerFrame").filterSamples = 7;
    channel("ecu.rpm").filterSamples = 9;
    ASSERT_TRUE(theProjectManager.saveProject());
    ASSERT_TRUE(theProjectManager.clearLogs());
    ASSERT_TRUE(theProjectManager.saveProject());

    restart();
    ASSERT_TRUE(openLog(path("a.vdxlog")));
    EXPECT_EQ(channel("cl.bytesPerFrame").filterSamples, 7);
    EXPECT_EQ(channel("ecu.rpm").filterSamples, 9);
}

TEST_F(ChannelSettings, ThoseMadeBeforeTheFirstLogOutlastItsLoad)
{
    int samples = 0;
    for (const wxString& log : {writeLog("a.vdxlog"), exampleZorLog(eZorFormat::Bg3).save(path("a"))}) {
        unloadLogs();
        channel("cl.bytesPerFrame").filterSamples = ++samples;
        logChannelsConfigChanged = true;
        ASSERT_TRUE(openLog(log));
        EXPECT_EQ(channel("cl.bytesPerFrame").filterSamples, samples) << log;
    }
}

TEST_F(ChannelSettings, AMathsFilesAlarmSoundsAtOnceAndOutranksAStoredNamesake)
{
    defineChannel("high", "100");
    channel("math.high").alarmEnabled = true;
    ASSERT_TRUE(theMathManager.saveMathXML(path("alarm.tmmath")));
    channel("math.high").alarmEnabled = false;
    ASSERT_TRUE(openLog(writeLog("a.vdxlog")));

    ASSERT_TRUE(importMathFile(path("alarm.tmmath")));
    theLogStore.setCursor(1000);
    EXPECT_EQ(theAlarmList.updateAlarmLabels().texts.size(), 1);

    ASSERT_TRUE(openLog(writeLog("b.vdxlog")));
    EXPECT_TRUE(channel("math.high").alarmEnabled);
}

}  // namespace
