// The plain controls of the maths editors. Sizes are minimums at 96 dpi.
#pragma once

#include <span>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxChoice;
class wxListBox;
class wxSizer;
class wxTextCtrl;
class wxWindow;

inline constexpr int kEditorBorder = 5;

[[nodiscard]] wxTextCtrl* makeField(wxWindow* parent, const wxString& text, int width, int id = wxID_ANY);
[[nodiscard]] wxListBox* makeListBox(wxWindow* parent, const wxSize& size, int id);
[[nodiscard]] wxChoice* makeChoice(wxWindow* parent, std::span<const char* const> texts, int selection);

/// A column of a label and the controls below it; the last takes the spare height.
[[nodiscard]] wxSizer* captioned(const wxString& caption, std::initializer_list<wxWindow*> controls);

/// A grid for `addLabelledRow`.
[[nodiscard]] wxSizer* makeRowGrid();

/// Controls that keep their own width, side by side behind the label.
void addLabelledRow(wxSizer& grid, const wxString& label, std::initializer_list<wxWindow*> controls);

/// Puts OK and Cancel below the content, and colours, sizes and centres the dialog.
void finishEditorLayout(wxWindow* dialog, wxSizer* content);
/// The same for content laid out in `body`, a child of the dialog that may scroll while OK and Cancel stay in sight.
void finishEditorLayout(wxWindow* dialog, wxWindow* body, wxSizer* content);
