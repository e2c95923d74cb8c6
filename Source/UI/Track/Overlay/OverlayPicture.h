// The overlay's whole picture, in the two layers that change at different rates.
#pragma once

class eOverlayLabels;
class eOverlayView;
class wxDC;
struct eCursorTicks;
struct eOverlayChannelSettings;
struct eOverlayData;

/// Has the fitted track leave the lap legend its corner, with all that is drawn along the track.
void keepLapLegendClear(eOverlayView& view, const eOverlayData& data);

/// All that stays while the cursor moves, over the view's whole size; or a hint at what is missing.
void drawOverlayPicture(wxDC& dc, const eOverlayData& data, const eOverlayChannelSettings& settings,
                        const eOverlayView& view, eOverlayLabels& labels);

void drawOverlayCursor(wxDC& dc, const eOverlayData& data, const eOverlayView& view, const eCursorTicks& cursor);
