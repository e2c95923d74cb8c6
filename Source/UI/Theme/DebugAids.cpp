#include "UI/Theme/DebugAids.h"

#include "Engine/Base/Trace.h"

#include <cstdlib>
#include <map>

#include <cxxabi.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace {

wxString typeNameOf(const wxWindow& window)
{
    const char* mangled = typeid(window).name();
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : mangled;
}

void dumpWindow(const wxWindow& window, const ePaneTitleLookup& paneTitle, const wxString& indent)
{
    const std::optional<wxString> title = paneTitle ? paneTitle(window) : std::nullopt;
    const wxRect area = window.GetRect();
    debugTrace("%s: %p, %s%s (%i,%i   %i,%i)%s%s\n", indent, &window, window.GetName(),
               title ? " - " + *title : wxString(), area.x, area.y, area.width, area.height,
               window.IsEnabled() ? "" : " DISABLED", window.IsShown() ? "" : " INVISIBLE");
    if (title)
        return;
    for (const wxWindow* child : window.GetChildren())
        dumpWindow(*child, paneTitle, indent + "    ");
}

}  // namespace

wxString classNameOf(const wxWindow* window)
{
    if (!window)
        return "<null>";
    return window->GetParent() ? classNameOf(window->GetParent()) + "." + typeNameOf(*window) : typeNameOf(*window);
}

wxString focusedWindowClassName()
{
    return classNameOf(wxWindow::FindFocus());
}

wxString eventTypeName(wxEventType type)
{
    // clang-format off
#define NAMED(eventType) {eventType, #eventType}
    static const std::map<wxEventType, const char*> names{
        NAMED(wxEVT_ACTIVATE), NAMED(wxEVT_ACTIVATE_APP), NAMED(wxEVT_BUTTON), NAMED(wxEVT_CHAR),
        NAMED(wxEVT_CHAR_HOOK), NAMED(wxEVT_CHECKBOX), NAMED(wxEVT_CHILD_FOCUS), NAMED(wxEVT_CHOICE),
        NAMED(wxEVT_CLOSE_WINDOW), NAMED(wxEVT_COMBOBOX), NAMED(wxEVT_CONTEXT_MENU), NAMED(wxEVT_CREATE),
        NAMED(wxEVT_DESTROY), NAMED(wxEVT_DROP_FILES), NAMED(wxEVT_ENTER_WINDOW), NAMED(wxEVT_ERASE_BACKGROUND),
        NAMED(wxEVT_ICONIZE), NAMED(wxEVT_IDLE), NAMED(wxEVT_INIT_DIALOG), NAMED(wxEVT_KEY_DOWN), NAMED(wxEVT_KEY_UP),
        NAMED(wxEVT_KILL_FOCUS), NAMED(wxEVT_LEAVE_WINDOW), NAMED(wxEVT_LEFT_DCLICK), NAMED(wxEVT_LEFT_DOWN),
        NAMED(wxEVT_LEFT_UP), NAMED(wxEVT_LISTBOX), NAMED(wxEVT_LISTBOX_DCLICK), NAMED(wxEVT_MAXIMIZE),
        NAMED(wxEVT_MENU), NAMED(wxEVT_MENU_CLOSE), NAMED(wxEVT_MENU_HIGHLIGHT), NAMED(wxEVT_MENU_OPEN),
        NAMED(wxEVT_MIDDLE_DCLICK), NAMED(wxEVT_MIDDLE_DOWN), NAMED(wxEVT_MIDDLE_UP), NAMED(wxEVT_MOTION),
        NAMED(wxEVT_MOUSEWHEEL), NAMED(wxEVT_MOUSE_CAPTURE_LOST), NAMED(wxEVT_MOVE), NAMED(wxEVT_NAVIGATION_KEY),
        NAMED(wxEVT_NC_PAINT), NAMED(wxEVT_PAINT), NAMED(wxEVT_RADIOBOX), NAMED(wxEVT_RADIOBUTTON),
        NAMED(wxEVT_RIGHT_DCLICK), NAMED(wxEVT_RIGHT_DOWN), NAMED(wxEVT_RIGHT_UP), NAMED(wxEVT_SET_CURSOR),
        NAMED(wxEVT_SET_FOCUS), NAMED(wxEVT_SHOW), NAMED(wxEVT_SIZE), NAMED(wxEVT_SLIDER), NAMED(wxEVT_TEXT),
        NAMED(wxEVT_TEXT_ENTER), NAMED(wxEVT_THREAD), NAMED(wxEVT_TIMER), NAMED(wxEVT_UPDATE_UI)};
#undef NAMED
    // clang-format on
    const auto name = names.find(type);
    return name == names.end() ? formatText("custom=%i", type) : wxString(name->second);
}

void filterEvent(const wxEvent& event)
{
    const wxEventType frequent[] = {wxEVT_IDLE,  wxEVT_UPDATE_UI,  wxEVT_TIMER,           wxEVT_MOTION,
                                    wxEVT_PAINT, wxEVT_SET_CURSOR, wxEVT_ERASE_BACKGROUND};
    if (std::ranges::count(frequent, event.GetEventType()) == 0)
        debugTrace("filterEvent: eventType=%s\n", eventTypeName(event.GetEventType()));
}

void dumpWindowTree(const wxWindow* window, const ePaneTitleLookup& paneTitle)
{
    constexpr const char* kRule = "===============================\n";
    debugTrace(kRule);
    if (window)
        dumpWindow(*window, paneTitle, {});
    debugTrace(kRule);
}
