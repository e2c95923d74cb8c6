// Scales dialogs that were laid out for 96 dpi, and keeps them within the screen.
#pragma once

#include <optional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxSizer;
class wxSizerItem;
class wxWindow;

/// The part of the screen that the desktop leaves to applications.
[[nodiscard]] wxRect workArea();
/// Makes `workArea` answer this area, as on a smaller screen than the one at hand; none restores the desktop's.
void overrideWorkArea(std::optional<wxRect> area);
void traceWorkArea();

[[nodiscard]] wxSize clampToWorkArea(const wxSize& size);
void setSizeAndCentre(wxWindow* window, const wxSize& size);

/// Centres a top-level window on its parent where that is on the screen, else on the work area, and keeps it within
/// the work area, also once the desktop has framed it.
void centreInWorkArea(wxWindow* window, bool onParent = true);

/// Whenever the top-level window, framed by the desktop, would reach beyond the work area, it is made smaller and
/// moved inside. For a window that the toolkit sizes and places itself too, as its file dialogs, which take a size
/// from the text and from the last one shown.
void keepWithinWorkArea(wxWindow& window);

/// Scales the width of a dialog and the windows in its sizer, fits its height to them, and centres it.
void rescaleDialog(wxWindow* dialog);

/// Scales the minimum size of every window in the tree and fixes it at that size, or at its best size if a control
/// needs more.
void scaleSizerMinSizes(wxSizer* sizer);

/// Gives the window the height of its vertical sizer's shown items and the client width `width` (-1 keeps it), or
/// more if the content needs it. Without `centre` it grows about its old centre.
void fitDialogToContent(wxWindow* window, bool centre, int width = -1);

/// For a resizable dialog with a sizer: the scaled size, but no less than its content needs and no more than the
/// work area, centred.
void setScaledDialogSize(wxWindow* dialog, const wxSize& designSize);

[[nodiscard]] int sumShownItemHeights(wxSizer* sizer);
void setMinHeightToTallestItem(wxSizer* sizer);

/// Both side borders of a top-level window together, and its title bar; 0 while the desktop has not told.
[[nodiscard]] int frameBorderWidth();
[[nodiscard]] int windowCaptionHeight();

/// One line about the item and, for a sizer, about all that it holds.
[[nodiscard]] wxString describeSizerItem(wxSizerItem* item);
