#include "Application/Shortcuts.h"

#include "Application/Commands.h"
#include "Application/ZorFrame.h"
#include "UI/Keys/KeyBindings.h"

#include <wx/scopeguard.h>
#include <wx/textentry.h>

namespace {

/// Ctrl+X cuts in a text field, and clears the logs anywhere else.
bool isTextEditingKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    return dynamic_cast<wxTextEntryBase*>(event.GetEventObject()) && event.GetModifiers() == wxMOD_CONTROL &&
           (key == 'X' || key == 'C' || key == 'V');
}

const eCommand* findCommandForKey(const wxKeyEvent& event)
{
    for (const eCommand& command : allCommands()) {
        if (command.key != eKEY_NONE && theKeyBindings.matches(command.key, event))
            return &command;
    }
    return nullptr;
}

}  // namespace

eShortcuts::eShortcuts(ZorFrame& frame) : m_frame(frame)
{
    frame.Bind(wxEVT_CHAR_HOOK, &eShortcuts::onKey, this);
}

void eShortcuts::onKey(wxKeyEvent& event)
{
    const bool isForFrame = wxGetTopLevelParent(dynamic_cast<wxWindow*>(event.GetEventObject())) == &m_frame;
    const eCommand* command = isForFrame && !isTextEditingKey(event) ? findCommandForKey(event) : nullptr;
    if (!command) {
        event.Skip();
        return;
    }

    // Later, because the command may destroy the window that has the key. A key that repeats before the command's
    // dialog has opened must not open a second.
    CallAfter([this, command] {
        if (std::exchange(m_running, true))
            return;
        wxON_BLOCK_EXIT_SET(m_running, false);
        command->run(m_frame);
    });
}
