#include "UI/Panes/PaneKeys.h"

#include "UI/Keys/KeyBindings.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"

#include <optional>

namespace {

std::optional<wxDirection> directionOfKey(int key)
{
    switch (key) {
    case WXK_LEFT: return wxLEFT;
    case WXK_UP: return wxUP;
    case WXK_RIGHT: return wxRIGHT;
    case WXK_DOWN: return wxDOWN;
    default: return std::nullopt;
    }
}

}  // namespace

ePaneKeys::ePaneKeys(eContainerWindow& container) : m_container(container)
{
    wxEvtHandler::AddFilter(this);
}

ePaneKeys::~ePaneKeys()
{
    wxEvtHandler::RemoveFilter(this);
}

bool ePaneKeys::isInFrame(const wxEvent& event) const
{
    return wxGetTopLevelParent(dynamic_cast<wxWindow*>(event.GetEventObject())) == wxGetTopLevelParent(&m_container);
}

int ePaneKeys::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    bool used = false;
    if (type == wxEVT_CHAR_HOOK && isInFrame(event)) {
        const auto& key = static_cast<wxKeyEvent&>(event);
        used = (!key.ControlDown() && onTabModeKey(key)) || onShortcut(key);
    } else if (type == wxEVT_KEY_UP) {
        used = onKeyUp(static_cast<wxKeyEvent&>(event));
    } else if (type == wxEVT_ACTIVATE && !static_cast<wxActivateEvent&>(event).GetActive() && isInFrame(event)) {
        m_tabMode = false;  // the release will go to another window
    }
    return used ? Event_Processed : Event_Skip;
}

bool ePaneKeys::onTabModeKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_TAB) {
        // A held key repeats.
        if (!std::exchange(m_tabMode, true))
            m_tabModeActed = false;
        return true;
    }

    const std::optional<wxDirection> direction = directionOfKey(key);
    if (!m_tabMode || (!direction && key != WXK_SPACE))
        return false;
    if (!direction) {
        m_tabModeActed = true;
        m_container.toggleFullSizePane();
    } else if (event.ShiftDown()) {
        m_tabModeActed = true;
        m_container.addNewPane(*direction);
    } else if (theChildrenManager.focusNeighbourPane(*direction)) {
        m_tabModeActed = true;
    }
    return true;
}

bool ePaneKeys::onShortcut(const wxKeyEvent& event)
{
    if (theKeyBindings.matches(eKEY_GLOBAL_CLOSE_PANE, event))
        m_container.onClosePane();
    else if (theKeyBindings.matches(eKEY_GLOBAL_NEXT_DESKTOP2, event))
        m_container.selectNextDesktop();
    else if (theKeyBindings.matches(eKEY_GLOBAL_PREVIOUS_DESKTOP2, event))
        m_container.selectPreviousDesktop();
    else if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() && m_container.isFullSize())
        m_container.leaveFullSizeMode();
    else
        return false;
    return true;
}

bool ePaneKeys::onKeyUp(const wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB || !std::exchange(m_tabMode, false))
        return false;
    if (!m_tabModeActed)
        theChildrenManager.cyclePanes(event.ShiftDown() ? -1 : 1);
    return true;
}
