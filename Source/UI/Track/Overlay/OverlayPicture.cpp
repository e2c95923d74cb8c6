#include "UI/Track/Overlay/OverlayPicture.h"

#include "Engine/Analysis/OverlayData.h"
#include "Engine/Analysis/OverlayView.h"
#include "UI/Analysis/ChannelLabel.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Track/Overlay/OverlayDragView.h"
#include "UI/Track/Overlay/OverlayLabels.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/Overlay/OverlayLines.h"
#include "UI/Track/TrackPainting.h"

namespace {

wxSize sizeOf(const eOverlayView& view)
{
    return {view.map().width, view.map().height};
}

}  // namespace

void keepLapLegendClear(eOverlayView& view, const eOverlayData& data)
{
    const wxRect legend = lapLegendArea(data.laps);
    view.keepCornerClear({legend.GetRight() + 1, legend.GetBottom() + 1},
                         [laps = data.laps](double zoom) { return lapLinesReach(laps, zoom); });
}

void drawOverlayPicture(wxDC& dc, const eOverlayData& data, const eOverlayChannelSettings& settings,
                        const eOverlayView& view, eOverlayLabels& labels)
{
    const wxSize size = sizeOf(view);
    const bool hasLaps = data.content == eOverlayContent::Track || data.content == eOverlayContent::DragRuns;
    fillRect(dc, wxRect(size), hasLaps ? kTrackBackground() : toColour(kEmptyViewBackground));
    switch (data.content) {
    case eOverlayContent::NoLaps: break;
    case eOverlayContent::NoTrack: drawHint(dc, "Please use GPS/Track map to generate reference lap", size.x); break;
    case eOverlayContent::NoBaseRun: drawHint(dc, "Select base run to draw", size.x); break;
    case eOverlayContent::DragRuns: drawDragRuns(dc, size, data); break;
    case eOverlayContent::Track:
        drawSegmentMarks(dc, data, view);
        if (settings.showLabels)
            labels.draw(dc, data, view,
                        colourLegendArea(dc, size, data.colours, channelAxisTitle(settings.colourChannel)));
        drawLapLines(dc, data, view);
        drawLapLegend(dc, data.laps);
        break;
    }
    drawColourLegend(dc, size, data.colours, channelAxisTitle(settings.colourChannel));
}

void drawOverlayCursor(wxDC& dc, const eOverlayData& data, const eOverlayView& view, const eCursorTicks& cursor)
{
    if (data.content == eOverlayContent::Track)
        drawCursorMarkers(dc, data, view, cursor);
    else if (data.content == eOverlayContent::DragRuns)
        drawDragCursorMarkers(dc, sizeOf(view), data, cursor);
}
