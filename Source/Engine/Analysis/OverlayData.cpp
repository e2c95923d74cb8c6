#include "Engine/Analysis/OverlayData.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"

namespace {

eOverlayContent currentContent()
{
    if (theLogStore.lapCount() == 0)
        return eOverlayContent::NoLaps;
    if (!theReferenceTrack.isEmpty())
        return eOverlayContent::Track;
    if (theDesktopType != eProjectType::Drag)
        return eOverlayContent::NoTrack;
    return theLogStore.baseLapChosen ? eOverlayContent::DragRuns : eOverlayContent::NoBaseRun;
}

}  // namespace

eOverlayData computeOverlay(const eOverlayChannelSettings& settings)
{
    eOverlayData data{.content = currentContent(), .laps = eOverlayLaps::current()};
    if (data.content != eOverlayContent::Track && data.content != eOverlayContent::DragRuns)
        return data;

    eChannelReader reader(settings.colourChannel.id);
    data.colours = widenColourRange(computeColourRange(reader, data.laps));
    if (data.content == eOverlayContent::Track) {
        data.track = eOverlayTrack(reader, data.colours, data.laps);
        data.summaries = computeLabelValues(settings, data.laps);
    } else {
        data.dragRuns = computeDragRuns(reader, data.colours, data.laps);
    }
    return data;
}

eCursorTicks overlayCursorTicks(const eOverlayLaps& laps, double position)
{
    eCursorTicks ticks{.base = cursorTicksAt(position, true).base};
    if (ticks.base && laps.compared && theLogStore.isLap(laps.base) && theLogStore.isLap(*laps.compared)) {
        const int elapsed = *ticks.base - theLogStore.laps[laps.base].startTick;
        const eLogLap& compared = theLogStore.laps[*laps.compared];
        ticks.compared = std::min(compared.startTick + elapsed, compared.endTick - 1);
    }
    return ticks;
}
