// The panel at the frame's left edge: the log manager or, collapsed, a strip with the "LOGS" button.
#pragma once

#include <wx/panel.h>

class eProjectView;
class wxButton;

/// The id of the "LOGS" button. Its click travels up to the frame as a button event.
inline constexpr int kSidePanelButtonId = 8287;

/// Its state and width are `theAppSettings.sidePanelShow` and `sidePanelWidth`. Make it after the container window.
/// Dragging its right edge changes the width and sends the parent a size event.
class eSidePanel : public wxPanel {
public:
    explicit eSidePanel(wxWindow* frame);

    /// Applies `sidePanelShow`, and tells the container window. The frame then lays itself out.
    void setCollapsed();

    /// The width that a frame of that client width is to give it, in pixels: the user's width at the text scale, but
    /// no more than a share of the frame, beyond which its list scrolls.
    [[nodiscard]] static int wantedWidth(int frameWidth);

    [[nodiscard]] eProjectView& logManager() const { return *m_logManager; }

    void applyColourScheme();

private:
    eProjectView* m_logManager;
    wxButton* m_button;
    wxWindow* m_sash;
};
