#include "Support/Gui/PaneHost.h"

#include "Support/Gui/Windows.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/TabWindow.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/WindowTools.h"

#include <stdexcept>

#include <gtest/gtest.h>

ePaneHost::ePaneHost(wxSize size)
    : m_frame(new wxFrame(nullptr, wxID_ANY, "Panes")), m_desktops(new eContainerWindow(m_frame))
{
    setMainWindow(m_frame);
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    m_desktops->desktopTabs().addNewTab();

    // The frame's own size is right only once the window manager has told its borders.
    const wxSize clientSize = size + wxSize(0, theTabHeight);
    m_frame->SetClientSize(clientSize);
    showAndWait(*m_frame);
    m_frame->SetClientSize(clientSize);
    EXPECT_TRUE(waitUntil([&] { return m_desktops->grid().GetClientSize() == size; }));
}

ePaneHost::~ePaneHost()
{
    pumpEvents();
    delete m_frame;
}

eContainerPane& ePaneHost::add(const wxString& type, const ePaneSettings::Entries& settings)
{
    eContainerPane* pane = m_desktops->addNewPaneAtEnd(type, ePaneSettings(settings));
    if (!pane)
        throw std::logic_error("The pane kind is not registered.");
    pumpEvents();
    return *pane;
}

void ePaneHost::beat()
{
    for (int cycle = 0; cycle < 3; ++cycle)
        theChildrenManager.onTimer();
}

void chooseFromContextMenu(const wxWindow& window, wxPoint position, const wxString& keys)
{
    // In one go: the menu's own event loop does not return here until it has closed.
    moveMouse(window, position);
    xdotool("click 3 key " + keys);
}

void sendCommand(wxWindow& pane, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    pane.ProcessWindowEvent(event);
    pumpEvents();
}
