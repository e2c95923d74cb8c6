// Where the commands appear: the menu bar, the tool bar, and the menu of favourite panes.
#pragma once

#include "UI/Panes/PaneSettings.h"

#include <vector>

class wxMenu;
class wxMenuBar;
class wxToolBar;

/// Shows the shortcuts and the favourites of the moment.
[[nodiscard]] wxMenuBar* createMenuBar(bool developerMode);

/// Replaces any tools with those of the current colour scheme.
void fillToolBar(wxToolBar& toolBar);

/// By type, as the menus list them: the one at `k` is the command `kCommandFirstFavourite` + `k`.
[[nodiscard]] std::vector<ePaneSpec> sortedFavourites();

void rebuildFavouritesMenu(wxMenuBar& menuBar);

/// Below the favourites' tool.
void popUpFavouritesMenu(wxToolBar& toolBar);
