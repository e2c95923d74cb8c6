// Lets another library draw into a window of ours. That takes X11, also on a Wayland desktop.
#pragma once

#include <cstdint>

class wxWindow;

/// Comes before anything else touches the display.
void useX11Backend();

/// The X window of the client area, which is made on first use and lasts as long as the window; 0 if there is none.
[[nodiscard]] std::uint32_t nativeWindowId(wxWindow& window);
