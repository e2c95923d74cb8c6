// Pictures of windows.
#pragma once

#include <wx/image.h>

class wxWindow;

/// The window with its children as it draws itself, whatever covers it. Not OK for a window that is not on screen.
[[nodiscard]] wxImage captureWindow(wxWindow* window);

/// Replaces the file whole or not at all; a failure shows an error box.
bool savePng(const wxImage& image, const wxString& path);

/// Takes the picture, then asks where to save it.
void exportWindowToPng(wxWindow* parent, wxWindow* window);
