#include "Application/Menus.h"

#include "Application/Commands.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Theme/Colours.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr int kSeparator = wxID_SEPARATOR;
constexpr const char* kDesktopsTitle = "&Desktops";
constexpr const char* kFavouritesTitle = "&Favourite panels...";

void appendCommands(wxMenu& menu, std::initializer_list<int> ids)
{
    for (const int id : ids) {
        if (id == kSeparator)
            menu.AppendSeparator();
        else if (const eCommand* command = findCommand(id))
            appendMenuItem(menu, id, command->label, command->menuIcon, command->key);
    }
}

wxMenu* createMenu(std::initializer_list<int> ids)
{
    auto* menu = new wxMenu;
    appendCommands(*menu, ids);
    return menu;
}

void fillFavouritesMenu(wxMenu& menu)
{
    int id = kCommandFirstFavourite;
    for (const ePaneSpec& favourite : sortedFavourites()) {
        const wxString caption = paneTitleFromSpec(favourite).caption;
        menu.Append(id++, wxControl::EscapeMnemonics(caption.empty() ? favourite.type : caption));
    }
    if (menu.GetMenuItemCount() == 0)
        menu.Append(wxID_ANY, "If you add any panel to favorites, it will appear here");
}

wxMenu* createFileMenu()
{
    return createMenu({kCommandOpenLog, kCommandClearLog, kSeparator, kCommandNewOpenProject, kCommandSaveProject,
                       kCommandSaveProjectAs, kSeparator, kCommandPackProject, kCommandImportProject, kSeparator,
                       kCommandFullScreen, kSeparator, wxID_EXIT});
}

wxMenu* createDesktopsMenu()
{
    auto* desktops = new wxMenu;
    for (int index = 0; index < kNumberedDesktops; ++index)
        appendCommands(*desktops, {kCommandFirstDesktop + index});
    auto* favourites = new wxMenu;
    fillFavouritesMenu(*favourites);

    wxMenu* menu = createMenu({kCommandImportDesktops, kCommandExportDesktops, kSeparator, kCommandAddNewPane,
                               kCommandReplacePane, kCommandDuplicatePane, kSeparator});
    menu->AppendSubMenu(desktops, "&Switch desktop to...");
    appendCommands(*menu, {kCommandNextDesktop, kCommandPreviousDesktop, kCommandToggleFullSizePane, kSeparator,
                           kCommandToggleSidePanel, kCommandShowSidePanel, kCommandHideSidePanel, kSeparator,
                           kCommandAddGraphLog});
    menu->AppendSubMenu(favourites, kFavouritesTitle);
    return menu;
}

wxMenu* createToolsMenu(bool developerMode)
{
    wxMenu* menu = createMenu({kCommandLapEditor, kCommandMathsEditor, kCommandCoachMode, kSeparator});
    if (developerMode) {
        menu->AppendSubMenu(createMenu({kCommandCaptureChild}), "&Developer");
        menu->AppendSeparator();
    }
    appendCommands(*menu, {kCommandOptions, kCommandCustomizeKeys});
    return menu;
}

}  // namespace

wxMenuBar* createMenuBar(bool developerMode)
{
    auto* bar = new wxMenuBar;
    bar->Append(createFileMenu(), "&File");
    bar->Append(createDesktopsMenu(), kDesktopsTitle);
    bar->Append(createToolsMenu(developerMode), "&Tools");
    bar->Append(createMenu({kCommandNextPane, kCommandPreviousPane}), "&Windows");
    bar->Append(createMenu({kCommandHelp, wxID_ABOUT}), "&Help");
    return bar;
}

void fillToolBar(wxToolBar& toolBar)
{
    toolBar.ClearTools();
    for (const int id : {kCommandOpenLog, kCommandClearLog, kSeparator, kCommandRestoreProject, kCommandStoreProject,
                         kSeparator, kCommandAddNewPane, kCommandAddGraphLog, kCommandAddFavouritePane, kSeparator,
                         kCommandOptions, kSeparator, kCommandHelp}) {
        if (id == kSeparator)
            toolBar.AddSeparator();
        else if (const eCommand* command = findCommand(id))
            toolBar.AddTool(id, command->toolTip, theIconRegistry.getBitmap(command->toolIcon), command->toolTip);
    }
    toolBar.SetBackgroundColour(kToolBarBackground());
    toolBar.Realize();
}

std::vector<ePaneSpec> sortedFavourites()
{
    std::vector<ePaneSpec> favourites = theChildrenManager.favourites();
    std::stable_sort(favourites.begin(), favourites.end(),
                     [](const ePaneSpec& a, const ePaneSpec& b) { return a.type < b.type; });
    return favourites;
}

void rebuildFavouritesMenu(wxMenuBar& menuBar)
{
    const wxMenuItem* item = menuBar.FindItem(menuBar.FindMenuItem(kDesktopsTitle, kFavouritesTitle));
    wxMenu* menu = item ? item->GetSubMenu() : nullptr;
    if (!menu)
        return;
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    fillFavouritesMenu(*menu);
}

void popUpFavouritesMenu(wxToolBar& toolBar)
{
    // The tools' sizes are the desktop theme's secret, but the pointer has just clicked this one.
    const wxPoint position(toolBar.ScreenToClient(wxGetMousePosition()).x, toolBar.GetSize().y);
    wxMenu menu;
    fillFavouritesMenu(menu);
    toolBar.PopupMenu(&menu, position);
}
