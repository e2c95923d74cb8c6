// The pane "Track Overlay": the reference track coloured by a channel, with a summary of each turn and straight.
#pragma once

#include "Engine/Analysis/OverlayData.h"
#include "Engine/Analysis/OverlayView.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Theme/WheelSteps.h"
#include "UI/Track/Overlay/OverlayLabels.h"

#include <wx/bitmap.h>

class eTrackOverlayWindow : public eContainerPane {
public:
    explicit eTrackOverlayWindow(wxWindow* parent);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;

    /// As of the last rebuild.
    [[nodiscard]] const eOverlayData& data() const { return m_data; }
    [[nodiscard]] const eOverlayView& view() const { return m_view; }
    [[nodiscard]] const eOverlayLabels& labels() const { return m_labels; }
    [[nodiscard]] wxWindow& canvas() const { return *m_canvas; }

private:
    /// What the press of a button began. It lasts until the release.
    enum class eGesture { None, Pan, Cursor, Label };

    void rebuild(eChangeSet) override;
    void resolveChannels() override;
    void onTick() override;

    void render(wxDC& dc, wxSize size);

    /// Has the cached picture drawn anew, if something has `changed`.
    void redraw(bool changed = true);
    [[nodiscard]] eCursorTicks cursorTicks() const;

    void onPanelProperties();
    void chooseColourChannel();
    void showContextMenu();
    void onCharHook(wxKeyEvent& event);
    void onArrowKey(const wxKeyEvent& event);

    void onPress(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void beginGesture(wxPoint pixel, bool isLeftButton);
    void continueGesture(wxPoint pixel);
    void endGesture();

    void putCursorNear(wxPoint pixel);

    /// In the graph log's steps, from the nearest place of the base lap.
    void moveCursorBy(int steps);

    eOverlayChannelSettings m_settings;
    eOverlayData m_data;
    eOverlayView m_view;
    eOverlayLabels m_labels;

    wxWindow* m_canvas;
    wxBitmap m_picture;  ///< all but the cursor; invalid while it must be drawn anew
    eCursorTicks m_shownCursor;

    eGesture m_gesture = eGesture::None;
    wxPoint m_lastMouse;
    int m_draggedLabel = 0;
    eWheelSteps m_wheel;
};
