// Menu items that show their keyboard shortcut.
#pragma once

#include "UI/Keys/Keys.h"

#include <wx/string.h>

class wxMenu;
class wxMenuItem;

/// Keys that the toolkit cannot take as an accelerator, as plain text after the label.
[[nodiscard]] wxString labelWithKeyText(const wxString& label, const wxString& keys);

/// The label with the keys that are now bound to the action, if any.
[[nodiscard]] wxString labelWithShortcut(const wxString& label, eKey action);

/// A check item has no icon.
wxMenuItem* appendMenuItem(wxMenu& menu, int id, const wxString& label, const wxString& iconName = {},
                           eKey action = eKEY_NONE, bool checkable = false);
