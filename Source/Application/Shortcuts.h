// Runs the main frame's commands from the keyboard. The menus cannot: GTK refuses some keys as accelerators, and
// offers the others to the focused window first.
#pragma once

#include <wx/event.h>

class ZorFrame;

class eShortcuts : public wxEvtHandler {
public:
    explicit eShortcuts(ZorFrame& frame);

private:
    void onKey(wxKeyEvent& event);

    ZorFrame& m_frame;
    bool m_running = false;
};
