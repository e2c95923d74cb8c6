#pragma once

#include "Support/Gui/PaneHost.h"
#include "Support/Gui/TestPane.h"
#include "Support/Gui/Windows.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/TabWindow.h"

#include <gmock/gmock.h>

/// A frame with one empty desktop of 1000 by 600, whose pane chooser answers with `choice`.
class DesktopFixture : public testing::Test {
protected:
    DesktopFixture()
    {
        registerTestPanes();
        desktops.paneChooser = [this](wxWindow*) { return choice; };
    }

    static ePaneSpec specOf(const wxString& type, const wxString& name)
    {
        ePaneSpec spec{type, {}};
        spec.settings.setString("name", name);
        return spec;
    }

    void addDesktop()
    {
        tabs.addNewTab();
        tabs.commitPendingRename();
    }

    eTestPane& showSidePanel()
    {
        auto* pane = new eTestPane(&desktops);
        pane->name = "side";
        pane->setClosable(false);
        pane->SetSize(800, 400, 200, 200);
        desktops.setSidePanelPane(pane);
        return *pane;
    }

    ePaneHost host;
    eContainerWindow& desktops = host.desktops();
    eGridSplitterWindow& grid = desktops.grid();
    eTabWindow& tabs = desktops.desktopTabs();
    ePaneSpec choice;
};
