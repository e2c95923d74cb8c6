// The picture of the GPS/track map, with its panning, zooming and start line handles.
#pragma once

#include "Engine/Map/StartLineEditor.h"
#include "UI/Panes/PaneCanvas.h"
#include "UI/Theme/WheelSteps.h"
#include "UI/Track/MapPainter.h"

/// Shows the reference track, or the logged positions while there is none, it is hidden or the start editor is open.
/// All that stands still is kept in a layer, over which the cursors and handles are drawn.
class eMapCanvas : public ePaneCanvas {
public:
    /// `onStateChanged` is called after the track was hidden or shown, or the start editor has opened or closed.
    eMapCanvas(eContainerPane& pane, std::function<void()> onStateChanged, bool inLapEditor = false);

    /// Projects the logs' positions anew.
    void readLogs();

    /// After any change of the reference track or of what is selected in it.
    void followTrack();

    /// Does nothing while the graph log's cursor stands still.
    void followCursor();

    [[nodiscard]] const eMapView& view() const { return m_view; }
    void centreOnTrack();

    [[nodiscard]] bool showsTrack() const;
    [[nodiscard]] bool isTrackHidden() const { return m_trackHidden; }
    void setTrackHidden(bool hidden);

    [[nodiscard]] const eStartLineEditor& startEditor() const { return m_editor; }
    void setStartEditorMode(bool on);
    void revertStartLine();

    /// Closes it, if it is open, and shows the track again.
    void leaveStartEditor();

    /// False for a key that means nothing here.
    bool onKey(const wxKeyEvent& event);

    void paint(wxDC& dc);

private:
    void drawLayer(wxDC& dc);
    void invalidateLayer();
    /// Fits the reference track, with its start, below the hint that names its length, or the logged positions below
    /// the hint that asks for a track; `placeBelowHint` moves them there.
    void fitBelowHint();
    void placeBelowHint();
    [[nodiscard]] ePixelPoint pixelOf(const eMapCursor& cursor) const;
    [[nodiscard]] ePlanePoint mercatorAt(const wxMouseEvent& event) const;

    void panBy(wxPoint pixels);
    void onZoomed();
    bool onStartEditorKey(int key);
    void onSize(wxSizeEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);

    std::function<void()> m_onStateChanged;
    bool m_inLapEditor;
    eMapView m_view;
    bool m_zoomedByUser = false;  ///< until then the zoom follows what there is to show
    int m_trackShift = 0;         ///< pixels down from the centre, below the hint
    bool m_hasTrack = false;
    bool m_trackHidden = false;
    std::optional<wxPoint> m_lastMouse;  ///< of a pan
    eWheelSteps m_wheel;
    eStartLineEditor m_editor;

    bool m_hasGps = false;
    std::vector<eGpsTrace> m_traces;
    std::vector<eGpsPoint> m_loggerLines;
    std::vector<eMapCursor> m_cursors;
    std::optional<double> m_followedPosition;  ///< of the graph log's cursor, for which `m_cursors` hold
    wxString m_hint;
    eSatellitePicture m_satellite;
    wxBitmap m_layer;  ///< none while it is out of date
};
