#include "Support/Logs/HourLog.h"

#include "Engine/Base/Text.h"
#include "Engine/Formats/LogFile.h"
#include "Support/Sandbox.h"

#include <map>

#include <wx/filefn.h>

const eSimulatedRun& hourLog(int hours)
{
    constexpr int kLapsPerHour = 48;
    constexpr int kUntimedLaps = 3;  // what the slow out and in laps amount to

    static std::map<int, eSimulatedRun> runs;
    eSimulatedRun& run = runs[hours];
    if (!wxFileExists(run.path)) {
        run = writeSimulatedLog(
            sandbox().path(std::to_string(hours) + "h.vdxlog"),
            {.laps = hours * kLapsPerHour - kUntimedLaps, .gzipped = true, .auxiliaryChannels = true});
    }
    return run;
}

void loadHourLog(int hours)
{
    if (wxString error; !openLogFile(hourLog(hours).path, error, false))
        throw std::runtime_error(toUtf8(error));
}
