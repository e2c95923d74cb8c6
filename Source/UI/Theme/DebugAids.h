// Ways for a developer to see windows and events in the trace.
#pragma once

#include <functional>
#include <optional>

#include <wx/event.h>

/// The classes from the outermost parent down to the window, joined by "."; "<null>" for none.
[[nodiscard]] wxString classNameOf(const wxWindow* window);
[[nodiscard]] wxString focusedWindowClassName();

/// Like "wxEVT_BUTTON", or "custom=10421".
[[nodiscard]] wxString eventTypeName(wxEventType type);

/// Traces the event's type, unless it is one of those that come all the time.
void filterEvent(const wxEvent& event);

/// Gives the title of a window that is a pane, and none for any other.
using ePaneTitleLookup = std::function<std::optional<wxString>(const wxWindow&)>;

/// Traces the window and all below it, but not the insides of panes.
void dumpWindowTree(const wxWindow* window, const ePaneTitleLookup& paneTitle = {});
