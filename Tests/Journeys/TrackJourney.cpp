#include "Engine/Track/TrackSegment.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"
#include "Support/Logs/SimulatedLog.h"

#include <gmock/gmock.h>

namespace {

TEST(TrackJourney, TheMapShowsTheTrackOfALogAndF5OpensTheLapEditor)
{
    const wxString project = writeJourneyProject("<desktop name='One'><window type='Track'/></desktop>", {"a.vdxlog"});
    writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 1});
    eProgram program({project});
    program.waitForFrame();
    program.waitForColour(segmentTypeColour({}));

    eProgram::press("F5");
    program.waitForDialog(std::string(theAppCaption));
    eProgram::press("Return");
    program.waitForDialog("Lap Editor");
    eProgram::press("Escape");
    program.waitForFrame();
    EXPECT_THAT(savedLayout(program), testing::HasSubstr("type=\"Track\""));
    program.quit();
}

}  // namespace
