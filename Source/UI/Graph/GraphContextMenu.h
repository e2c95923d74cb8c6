// The menu of a right click on the graph log's canvas.
#pragma once

#include "UI/Keys/Keys.h"

#include <functional>
#include <map>

#include <wx/menu.h>

class eGraphLogWindow;

/// It acts on the graph that the active tab's drawer has selected.
class eGraphContextMenu {
public:
    /// The window must have a tab. `bookmark` is the one under the pointer, or -1.
    eGraphContextMenu(eGraphLogWindow& window, int bookmark);

    /// At the pointer; then runs the chosen command. Shows nothing before a graph has been selected.
    void show();

    /// Does nothing for an item that is disabled.
    void run(int id);

    [[nodiscard]] const wxMenu& menu() const { return m_menu; }

private:
    /// Without a command, the item does what the action's key does.
    void add(int id, const wxString& label, eKey action, bool enabled = true, std::function<void()> command = {});
    void addGraphItems();
    void addDisplayItems();
    void addValueItems(int bookmark);

    eGraphLogWindow& m_window;
    wxMenu m_menu;
    std::map<int, std::function<void()>> m_commands;
};
