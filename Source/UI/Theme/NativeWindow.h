// Lets another library draw into a window of ours. That takes X11, also on a Wayland desktop.
#pragma once

#include <cstdint>

class wxTopLevelWindow;
class wxRect;
class wxWindow;

/// Comes before anything else touches the display. Also keeps scroll bars in sight.
void useX11Backend();

/// The X window of the client area, which is made on first use and lasts as long as the window; 0 if there is none.
[[nodiscard]] std::uint32_t nativeWindowId(wxWindow& window);

/// For a window that floats over such a drawing: a click on it leaves the keyboard where it is.
void refuseKeyboardFocus(wxTopLevelWindow& window);

/// Sends a shown top-level window to a place on the screen even where the toolkit believes it is there already: the
/// window manager may have placed it of its own accord, and the toolkit skips a move to where it last sent it.
void sendWindowTo(wxTopLevelWindow& window, const wxRect& place);
