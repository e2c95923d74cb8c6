// Computing and painting the track overlay of a lap comparison in a one-hour log, against loading that log. Less than
// 1 is wanted.
#include "Engine/Analysis/OverlayData.h"
#include "Engine/Analysis/OverlayView.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LogOrder.h"
#include "Support/Logs/HourLog.h"
#include "Support/TestOverlay.h"
#include "UI/Track/Overlay/OverlayLabels.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/Overlay/OverlayPicture.h"
#include "Yardstick.h"

#include <wx/dcmemory.h>

namespace {

void loadWithLapsAndTrack()
{
    theLogStore.speedSource = eSpeedSource::Gps;
    loadHourLog();
    detectDeviceLaps();
    theReferenceTrack.ensureForLaps();
}

void trackOverlayOfAnHour(benchmark::State& state)
{
    theLogMap.loadProjectDef();
    wxBitmap screen(1800, 900, 24);
    wxMemoryDC dc(screen);
    const auto rebuild = [&] {
        chooseLaps(1, 2);
        const eChannelRef speed = eChannelRef::fromName("gps.speed");
        const eOverlayChannelSettings settings{.colourChannel = speed, .turnChannel = speed};
        const eOverlayData data = computeOverlay(settings);
        if (!data.summaries.hasValues || !data.laps.compared)
            throw std::runtime_error("there is nothing to show");
        eOverlayView view(colourLegendWidth(), 0);
        view.followTrack();
        view.resize(screen.GetWidth(), screen.GetHeight());
        eOverlayLabels labels;
        drawOverlayPicture(dc, data, settings, view, labels);
    };
    loadWithLapsAndTrack();
    measureAgainst(state, rebuild, loadWithLapsAndTrack);
    theReferenceTrack.clear();
    clearLapModel();
}

}  // namespace

BENCHMARK(trackOverlayOfAnHour)->Iterations(5)->Unit(benchmark::kMillisecond);
