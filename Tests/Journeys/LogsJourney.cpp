#include "Engine/Formats/ChannelSettingsFile.h"
#include "Platform/Paths.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"

#include <fstream>

#include <gmock/gmock.h>

namespace {

constexpr eRgb kAlarmRed{255, 0, 0};
constexpr eRgb kAlarmYellow{255, 255, 0};
constexpr eRgb kNoAlarm{25, 25, 25};

bool firstAlarmShows(eRgb colour)
{
    const eScreenRect frame = eProgram::activeWindowRect();
    return !eProgram::findColour(colour, {frame.left + 300, frame.top + frame.height - 18, 30, 16}).isEmpty();
}

}  // namespace

TEST(Logs, ADuplicateAndAnotherDeviceAreRefusedAndTheRestOpens)
{
    sandbox().write("Logs/c.zornlog", "never read");
    const wxString first = writeSimulatedLog(sandbox().path("Logs/a.vdxlog"), {.laps = 1}).path;
    writeSimulatedLog(sandbox().path("Logs/b.vdxlog"), {.laps = 1, .seed = 2});
    eProgram program({writeJourneyProject()});
    program.waitForFrame();

    eProgram::press("ctrl+o");
    program.chooseFile("Open data log", first);
    program.waitForTrace("Status: a.vdxlog\n");
    program.waitForFrame();

    eProgram::press("ctrl+o");
    program.chooseAllFiles("Open data log");
    program.answer("You're trying to load a.vdxlog another time\n");
    program.waitForTrace("Status: a.vdxlog, b.vdxlog\n");
    program.answer(
        "Currently you can't work on files from different devices. To load c.zornlog clear the data first.\n");
    program.waitForFrame();
    eProgram::saveScreenshot("two-logs");

    eProgram::press("ctrl+x");
    program.answer("Do you want to clear the log?", "alt+y");
    program.waitForTrace("Status: \n");
    EXPECT_TRUE(wxFileExists(sandbox().path("Logs/a.tmdata")) && wxFileExists(sandbox().path("Logs/b.tmdata")));
    program.quit();
}

TEST(Logs, AnAlarmSurvivesARunWithoutALogAndBlinks)
{
    ensureFolder(wxPathOnly(logChannelsConfigPath()));
    std::ofstream(logChannelsConfigPath().utf8_string())
        << "<LogChannelsConfiuguration version='2.0'><channelsConfig>"
           "<channel id='ecu.fuelUsed' alarm='0.1' alarmEnabled='1' alarmCondition='1'/>"
           "</channelsConfig></LogChannelsConfiuguration>";
    eProgram({writeJourneyProject()}).quit();

    writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 1});
    eProgram program({writeJourneyProject("<desktop><window type='GraphLog'/></desktop>", {"a.vdxlog"},
                                          "<tab name='Fuel'><graph id='ecu.fuelUsed'/></tab>")});
    program.waitForFrame();
    eProgram::press("End");
    for (const eRgb colour : {kAlarmRed, kAlarmYellow, kAlarmRed})
        program.waitUntil("the alarm to blink", [&] { return firstAlarmShows(colour); });
    eProgram::saveScreenshot("alarm");

    eProgram::press("Home");
    program.waitUntil("the alarm to end", [] { return firstAlarmShows(kNoAlarm); });
    program.quit();
}
