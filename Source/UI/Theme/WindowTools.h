// Small operations on the toolkit's windows and controls.
#pragma once

#include <optional>

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDialog;
class wxIcon;
class wxListBox;
class wxListCtrl;
class wxMenu;
class wxSizer;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxTopLevelWindow;
class wxWindow;

/// The main frame, as the parent of boxes and dialogs; none before it exists and once it is gone.
[[nodiscard]] wxWindow* mainWindow();
void setMainWindow(wxWindow* window);

/// The modal dialog whose loop runs innermost, which holds the input; none while no modal dialog is open.
[[nodiscard]] wxDialog* innermostModalDialog();

/// A modal dialog's grab leaves `window` free: it takes the input while the dialog runs, and needs no grab of its own.
void freeFromModalDialogs(wxTopLevelWindow& window);

inline constexpr int kApplicationIconId = 101;

/// Gives a frame one of the program's own icons, in every size. An unknown id changes nothing.
void setWindowIconFromResource(wxTopLevelWindow* frame, int id);

/// Asks for a line of text. True, with the text in `value`, on OK.
bool textEntryDialog(wxString& value, const wxString& message, const wxString& caption, wxWindow* parent,
                     int maxLength = -1, const wxIcon* icon = nullptr, int x = wxDefaultCoord, int y = wxDefaultCoord,
                     bool centre = true);

/// Showing also restores, focuses and raises the window.
void showWindow(wxWindow* window, bool show);

/// Paints what is waiting to be painted, in the middle of a long job. The user's input stays in the queue.
void letWindowsPaint();

/// After every event, and at every tick of one of its timers, the toolkit walks all windows at idle time. This limits
/// the idle and update-UI events of that walk to the windows that ask for them with `wantIdleEvents` or
/// `wantUpdateUIEvents`; each window's own idle work (`OnInternalIdle`) still runs on every walk.
void sendIdleAndUpdateUIEventsOnlyWhereAsked();
void wantIdleEvents(wxWindow& window);
void wantUpdateUIEvents(wxWindow& window);

void enableSizerWindows(wxSizer* sizer, bool enable);
void copyFontSizeAndWeight(wxWindow* target, const wxWindow* source);

void setUpSpinControl(wxSpinCtrlDouble* control, double minimum, double maximum, int digits, double value,
                      double increment);

/// Makes the control take over its typed text, as it does when it loses the focus.
void commitSpinText(wxSpinCtrl* control);
void commitSpinText(wxSpinCtrlDouble* control);

/// Makes the control read its whole text, a real with "." or "," as its separator (a whole number in an integer
/// control), and keep its value for any other text, the empty one too: the toolkit takes what it cannot read as 0,
/// and so as its lowest value, and drops a comma as it is typed. A number beyond the range is still cut to it.
void readWholeSpinText(wxSpinCtrl* control);
void readWholeSpinText(wxSpinCtrlDouble* control);

/// -1 when nothing is selected.
[[nodiscard]] int listFirstSelected(const wxListCtrl* list);

/// Makes the item the only selected and focused one; an index out of range selects nothing.
void listSelectOnly(wxListCtrl* list, int index, bool ensureVisible);
void listClearSelection(wxListCtrl* list);

/// The item chosen from the menu popped up over the window, at `at` or else at the mouse, or wxID_NONE where none
/// was; while it is open, the window's handlers of update events leave its items alone. None at all where the window
/// went while the menu was open, as a pane does that a project opened meanwhile closes: then the caller must not touch
/// it. The toolkit's own way of asking touched the window after the menu had closed.
[[nodiscard]] std::optional<int> popupMenuChoice(wxWindow& window, wxMenu& menu, wxPoint at = wxDefaultPosition);

/// The least length, along it, of the window's own scroll bar of that orientation (wxHORIZONTAL or wxVERTICAL), as
/// its theme draws it; 0 for a window without one. The toolkit cannot lay out a bar given less.
[[nodiscard]] int leastScrollBarLength(wxWindow& window, int orientation);

/// The least height of a window that scrolls by bars of its own, for its vertical bar to be laid out beside a
/// horizontal one: in a lower window the toolkit shows none, and the rows below its foot are out of reach.
[[nodiscard]] int leastHeightForScrollBars(wxWindow& window);

/// Grows the window, and its least size, to the least size that the toolkit asks for it, its scroll bars and border
/// included. For a control that a toolkit's own dialog sizes only after it first shows.
void makeRoomForScrollBars(wxWindow& window);

/// A list box takes Enter before any character hook sees it, and presses the default button. This asks the hooks first.
void offerEnterToCharHook(wxListBox& list);
