// A frame with desktops, for the tests of a pane.
#pragma once

#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/PaneFactory.h"

#include <vector>

#include <wx/frame.h>

/// Stands in for the main frame, on screen and with one empty desktop:
///
///     ePaneHost host;
///     auto& pane = host.add<eHistogramWindow>("Histogram", {{"channelX", "rpm"}});
class ePaneHost {
public:
    /// The size is that of the pane grid.
    explicit ePaneHost(wxSize size = {1000, 600});
    ~ePaneHost();
    ePaneHost(const ePaneHost&) = delete;
    ePaneHost& operator=(const ePaneHost&) = delete;

    /// Registers the kind and adds a pane at the end of the desktop: laid out, rebuilt and active.
    template <typename Pane>
    Pane& add(const wxString& type, const ePaneSettings::Entries& settings = {})
    {
        registerPaneKind<Pane>(type);
        return dynamic_cast<Pane&>(add(type, settings));
    }

    /// For a kind that is registered.
    eContainerPane& add(const wxString& type, const ePaneSettings::Entries& settings = {});

    /// Runs enough cycles of the heartbeat to reach every pane once.
    static void beat();

    [[nodiscard]] wxFrame& frame() const { return *m_frame; }
    [[nodiscard]] eContainerWindow& desktops() const { return *m_desktops; }

    std::vector<int> commands;  ///< that have reached the frame

private:
    wxFrame* m_frame;
    eContainerWindow* m_desktops;
};

/// Right-clicks, and sends the keys to the menu that opens: "Down Down Return" chooses its second enabled item.
void chooseFromContextMenu(const wxWindow& window, wxPoint position, const wxString& keys);

/// As from a tool or a menu item of the pane; returns when the rebuild that it asks for is done.
void sendCommand(wxWindow& pane, int id);
