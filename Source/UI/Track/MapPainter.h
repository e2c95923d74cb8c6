// The pieces of the GPS/track map's picture.
#pragma once

#include "Engine/Map/GpsTraces.h"
#include "Engine/Map/MapView.h"

#include <span>

#include <wx/bitmap.h>

class eStartLineEditor;
class wxDC;

/// Where a lap is at the graph log's cursor.
struct eMapCursor {
    eGpsPoint position;
    wxColour colour;

    bool operator==(const eMapCursor&) const = default;
};

/// For a position of the graph log's x axis: one, or in a comparison one for each lap after the same time. A lap
/// without a fix there has none.
[[nodiscard]] std::vector<eMapCursor> mapCursorsAt(double axisPosition);

/// What the user has yet to do before there is a reference track; empty when nothing. Inside the lap editor, where
/// laps are made, it does not send the user there.
[[nodiscard]] wxString mapHint(bool inLapEditor = false);

/// Of the hint above the logged positions: its own size where it leaves them half the height and almost as large as
/// the smallest size would, else the largest smaller one that does, down to the smallest, for a window too narrow for
/// the hint's words on few lines.
[[nodiscard]] int hintPointSizeAbovePositions(wxDC& dc, const wxString& hint, const eMapView& view);

/// Written above the reference track on one line; in a window too narrow for that, "Track length:" above the length,
/// where the two lines take at most half the window's height and the track is drawn almost as large below them as
/// below one; else the length alone, and nothing where that does not fit either, for a number is never parted from
/// its unit.
[[nodiscard]] wxString trackLengthText(wxDC& dc, const eMapView& view);

/// With its selected sector and segment, its length and its start.
void drawReferenceTrack(wxDC& dc, const eMapView& view);

/// Where the laps were timed along the reference track.
void drawSectionMarkers(wxDC& dc, const eMapView& view);

void drawGpsTraces(wxDC& dc, const eMapView& view, std::span<const eGpsTrace> traces);

/// The user's lines, or else a circuit's start lines as the loggers had them.
void drawStartFinishMarkers(wxDC& dc, const eMapView& view, std::span<const eGpsPoint> loggerLines);

void drawLineHandles(wxDC& dc, const eMapView& view, const eStartLineEditor& editor);

/// The picture of the circuit on which the logs were driven. Its file is read when it is first drawn.
class eSatellitePicture {
public:
    void draw(wxDC& dc, const eMapView& view);

private:
    wxString m_path;
    wxBitmap m_picture;
};
