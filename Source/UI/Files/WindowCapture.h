// Pictures of windows.
#pragma once

#include <wx/image.h>

class wxWindow;

/// The window with its children as it draws itself, whatever covers it. Not OK for a window that is not on screen.
[[nodiscard]] wxImage captureWindow(wxWindow* window);

/// Where that picture lies on the screen. For a frame it includes the menu bar, but not the desktop's border.
[[nodiscard]] wxRect capturedArea(const wxWindow& window);

/// What is on the screen there, whoever drew it. Not OK where the desktop does not allow that.
[[nodiscard]] wxImage captureScreen(const wxRect& area);

/// Replaces the file whole or not at all; a failure shows an error box.
bool savePng(const wxImage& image, const wxString& path);

/// Takes the picture, then asks where to save it.
void exportWindowToPng(wxWindow* parent, wxWindow* window);
