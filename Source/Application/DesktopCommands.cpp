#include "Application/Commands.h"
#include "Application/DesktopFiles.h"
#include "Application/Menus.h"
#include "Application/ZorFrame.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/TabWindow.h"
#include "UI/Settings/AppSettings.h"

namespace {

template <typename Result>
auto onDesktops(Result (eContainerWindow::*operation)())
{
    return [operation](ZorFrame& frame) { (frame.desktops().*operation)(); };
}

auto onChildren(void (eChildrenManager::*operation)())
{
    return [operation](ZorFrame&) { (theChildrenManager.*operation)(); };
}

void onAddNewPane(ZorFrame& frame)
{
    frame.desktops().addNewPaneAtEndBySpec();
}

void onAddGraphLog(ZorFrame& frame)
{
    frame.desktops().addNewPaneAtEnd("GraphLog");
}

void onAddFavouritePanel(ZorFrame& frame)
{
    popUpFavouritesMenu(*frame.GetToolBar());
}

void onFavouritesChanged(ZorFrame& frame)
{
    rebuildFavouritesMenu(*frame.GetMenuBar());
}

void onToggleSidePanel(ZorFrame& frame)
{
    frame.showSidePanel(!theAppSettings.sidePanelShow);
}

void onShowSidePanel(ZorFrame& frame)
{
    if (theAppSettings.sidePanelShow)
        theChildrenManager.setActivePane(frame.sidePanelPane());
    else
        frame.showSidePanel(true);
}

void onHideSidePanel(ZorFrame& frame)
{
    if (theAppSettings.sidePanelShow)
        frame.showSidePanel(false);
}

eCommand numberedDesktopCommand(int index)
{
    return {kCommandFirstDesktop + index, [index](ZorFrame& frame) { frame.desktops().desktopTabs().selectTab(index); },
            wxString::Format("Desktop &%d", index + 1), static_cast<eKey>(eKEY_GLOBAL_DESKTOP_1 + index)};
}

}  // namespace

std::vector<eCommand> desktopCommands()
{
    std::vector<eCommand> commands{
        {kCommandImportDesktops, [](ZorFrame&) { importDesktopsTemplate(); }, "Import desktops &template...",
         eKEY_GLOBAL_OPEN_DESKTOPS_TEMPLATE},
        {kCommandExportDesktops, [](ZorFrame&) { exportDesktopsTemplate(); }, "Export desktops template...",
         eKEY_GLOBAL_SAVE_DESKTOPS_TEMPLATE},
        {kCommandNextDesktop, onDesktops(&eContainerWindow::selectNextDesktop), "&Next desktop",
         eKEY_GLOBAL_NEXT_DESKTOP},
        {kCommandPreviousDesktop, onDesktops(&eContainerWindow::selectPreviousDesktop), "P&revious desktop",
         eKEY_GLOBAL_PREVIOUS_DESKTOP},

        {kCommandAddNewPane, onAddNewPane, "&Add new panel", eKEY_GLOBAL_ADD_NEW_PANE, {}, "Add panel", "addPane"},
        {kCommandAddGraphLog,
         onAddGraphLog,
         "Add Graph Log panel",
         eKEY_GLOBAL_ADD_GRAPH_LOG,
         {},
         "Add Graph Log",
         "graph"},
        {.id = kCommandAddFavouritePane,
         .run = onAddFavouritePanel,
         .toolTip = "Add Favourite panel",
         .toolIcon = "star"},
        {kCommandFavouritesChanged, onFavouritesChanged},
        {kCommandReplacePane, onDesktops(&eContainerWindow::replacePane), "Replace panel", eKEY_GLOBAL_REPLACE_PANE},
        {kCommandDuplicatePane, onChildren(&eChildrenManager::duplicateActivePane), "Duplicate panel",
         eKEY_GLOBAL_DUPLICATE_PANE},
        {kCommandClosePane, onDesktops(&eContainerWindow::onClosePane)},
        {kCommandToggleFullSizePane, onDesktops(&eContainerWindow::toggleFullSizePane), "Toggle full size panel",
         eKEY_GLOBAL_FULL_SIZE_PANE},
        {kCommandNextPane, onChildren(&eChildrenManager::activateNextPane), "&Next panel", eKEY_GLOBAL_NEXT_WINDOW},
        {kCommandPreviousPane, onChildren(&eChildrenManager::activatePreviousPane), "&Previous panel",
         eKEY_GLOBAL_PREVIOUS_WINDOW},

        {kCommandToggleSidePanel, onToggleSidePanel, "Toggle side panel", eKEY_GLOBAL_TOGGLE_SIDE_PANE},
        {kCommandShowSidePanel, onShowSidePanel, "Show side panel", eKEY_GLOBAL_SHOW_SIDE_PANE},
        {kCommandHideSidePanel, onHideSidePanel, "Hide side panel", eKEY_GLOBAL_HIDE_SIDE_PANE},
    };
    for (int index = 0; index < kNumberedDesktops; ++index)
        commands.push_back(numberedDesktopCommand(index));
    return commands;
}
