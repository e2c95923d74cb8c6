// Moving between panes and desktops with the keyboard.
#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>

class eContainerWindow;

/// While Tab is held, an arrow goes to the neighbouring pane, Shift and an arrow adds a pane, and Space toggles full
/// size; Tab alone goes to the next pane. As a filter it sees the frame's keys before the focused window does.
class ePaneKeys : public wxEventFilter {
public:
    explicit ePaneKeys(eContainerWindow& container);
    ~ePaneKeys() override;

    int FilterEvent(wxEvent& event) override;

private:
    [[nodiscard]] bool isInFrame(const wxEvent& event) const;

    // These say whether the key was used.
    bool onTabModeKey(const wxKeyEvent& event);
    bool onShortcut(const wxKeyEvent& event);
    bool onKeyUp(const wxKeyEvent& event);

    eContainerWindow& m_container;
    bool m_tabMode = false;
    bool m_tabModeActed = false;  ///< so that releasing Tab does nothing more
};
