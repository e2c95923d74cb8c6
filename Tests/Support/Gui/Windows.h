// Driving real windows from a test. Windows that a test leaves open are destroyed after it.
#pragma once

#include <functional>
#include <vector>

#include <wx/dialog.h>
#include <wx/frame.h>

/// Handles the events that are waiting, idle work included.
void pumpEvents();

/// Turns the event loop until the condition holds; false when it has not within twenty seconds.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

/// Shows the window and waits until it is on the screen and takes the keys.
void showAndWait(wxTopLevelWindow& window);

/// Sets the text scale, 144 for 150 %, for the windows made from now on. Tests start at 96, or at TRACEMILL_DPI.
void useTextScale(int dpi);

/// Has `action` run once, inside the next modal dialog's loop. The action must end the dialog.
void onNextDialog(std::function<void(wxDialog&)> action);

/// Every window of a type below `parent`, in the order of creation.
template <typename Window>
[[nodiscard]] std::vector<Window*> findChildren(const wxWindow& parent)
{
    std::vector<Window*> found;
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* match = dynamic_cast<Window*>(child))
            found.push_back(match);
        const std::vector<Window*> below = findChildren<Window>(*child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

/// Sends the event of a click on the button with that id, which must exist and be enabled.
void pressButton(wxWindow& parent, int id);

/// Real input through the X server. These return when the events have arrived and been handled.
void pressKeys(const wxString& keys);  ///< xdotool's key names, such as "ctrl+a Down Return"
void typeText(const wxString& text);
void moveMouse(const wxWindow& window, wxPoint position);
void clickAt(const wxWindow& window, wxPoint position, int button = 1, int count = 1);
void dragMouse(const wxWindow& window, wxPoint from, wxPoint to, int button = 1);
void xdotool(const wxString& arguments);  ///< anything else, such as "keydown shift"

/// Saves the screen area of the window as `name`.png in the folder that TRACEMILL_SCREENSHOTS names, for a
/// person to look at. Does nothing without that variable.
void saveScreenshot(const wxWindow& window, const wxString& name);

/// From now on, a modal dialog that `onNextDialog` has not announced is cancelled and fails the test.
void watchDialogs();

void destroyAllWindows();
