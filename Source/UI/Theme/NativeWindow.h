// Lets another library draw into a window of ours. That takes X11, also on a Wayland desktop.
#pragma once

#include <cstdint>

class wxTopLevelWindow;
class wxWindow;

/// Comes before anything else touches the display. Also keeps scroll bars in sight.
void useX11Backend();

/// The X window of the client area, which is made on first use and lasts as long as the window; 0 if there is none.
[[nodiscard]] std::uint32_t nativeWindowId(wxWindow& window);

/// For a window that floats over such a drawing: a click on it leaves the keyboard where it is.
void refuseKeyboardFocus(wxTopLevelWindow& window);

/// Whether the display really shows the window. A hide and a show in quick succession can leave a window withdrawn
/// while the toolkit counts it as shown.
[[nodiscard]] bool isMapped(wxWindow& window);
