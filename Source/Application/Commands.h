// The commands of the main frame. Each is defined once, in the file of its subject; Menus.cpp says where it appears.
#pragma once

#include "UI/Keys/Keys.h"
#include "UI/Panes/CommandIds.h"

#include <functional>
#include <vector>

#include <wx/string.h>

class ZorFrame;

// Those that lower layers send are in UI/Panes/CommandIds.h.
inline constexpr int kCommandClearLog = 8214;
inline constexpr int kCommandToggleLogConsole = 8218;
inline constexpr int kCommandFullScreen = 8219;
inline constexpr int kCommandOpenLog = 8227;
inline constexpr int kCommandRestoreProject = 8230;
inline constexpr int kCommandStoreProject = 8231;
inline constexpr int kCommandNewOpenProject = 8232;
inline constexpr int kCommandSaveProject = 8233;
inline constexpr int kCommandSaveProjectAs = 8234;
inline constexpr int kCommandPackProject = 8235;
inline constexpr int kCommandImportProject = 8236;
inline constexpr int kCommandNextPane = 8237;
inline constexpr int kCommandPreviousPane = 8238;
inline constexpr int kCommandFirstDesktop = 8260;
inline constexpr int kCommandContributors = 8280;
inline constexpr int kCommandHelp = 8281;
inline constexpr int kCommandChangeLog = 8288;
inline constexpr int kCommandCustomizeKeys = 8289;
inline constexpr int kCommandImportDesktops = 8291;
inline constexpr int kCommandExportDesktops = 8292;
inline constexpr int kCommandNextDesktop = 8293;
inline constexpr int kCommandPreviousDesktop = 8294;
inline constexpr int kCommandOptions = 8302;
inline constexpr int kCommandToggleDarkMode = 8303;
inline constexpr int kCommandLapEditor = 8305;
inline constexpr int kCommandCoachMode = 8306;
inline constexpr int kCommandStartTestRunner = 8307;
inline constexpr int kCommandShowSidePanel = 25125;
inline constexpr int kCommandHideSidePanel = 25126;
inline constexpr int kCommandAddGraphLog = 25358;
inline constexpr int kCommandAddFavouritePane = 25363;
inline constexpr int kCommandCaptureChild = 25400;
inline constexpr int kCommandFirstFavourite = 25425;

inline constexpr int kNumberedDesktops = 9;

struct eCommand {
    int id = 0;
    std::function<void(ZorFrame&)> run;

    wxString label;  ///< in a menu
    eKey key = eKEY_NONE;
    wxString menuIcon;

    wxString toolTip;  ///< on the tool bar
    wxString toolIcon;
};

[[nodiscard]] std::vector<eCommand> logCommands();
[[nodiscard]] std::vector<eCommand> desktopCommands();
[[nodiscard]] std::vector<eCommand> projectCommands();
[[nodiscard]] std::vector<eCommand> toolCommands();

[[nodiscard]] const std::vector<eCommand>& allCommands();
[[nodiscard]] const eCommand* findCommand(int id);
