#include "Application/Commands.h"
#include "Application/ZorFrame.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "UI/Files/FileDialogs.h"

namespace {

constexpr const char* kLogWildcard =
    "Data log files (*.vdxlog;*.zormaxlog;*.zormaxdlog;*.rkulog;*.zornlog;*.bgg;*.zorlog;*.bgc;*.zornlog3;*.bg3;"
    "*.tracemilllog)|"
    "*.vdxlog;*.zormaxlog;*.zormaxdlog;*.rkulog;*.zornlog;*.bgg;*.zorlog;*.bgc;*.zornlog3;*.bg3;*.tracemilllog|"
    "VDX log files (*.vdxlog)|*.vdxlog|"
    "ZOR MAX log files (*.zormaxlog; *.zormaxdlog)|*.zormaxlog; *.zormaxdlog|"
    "RKU log files (*.rkulog)|*.rkulog|"
    "ZOR NOVA log files (*.zornlog;*.bgg)|*.zornlog;*.bgg|"
    "ZOR NOVA V3 log files (*.zornlog3;*.bg3)|*.zornlog3;*.bg3|"
    "ZOR Lite log files(*.zorlog;*.bgc)|*.zorlog;*.bgc;";

void onOpenLog(ZorFrame&)
{
    for (const wxString& path : askOpenPaths(
             {.title = "Open data log", .folder = wxGetCwd(), .wildcard = kLogWildcard, .changeWorkingFolder = true})) {
        if (const eOpenLogResult result = openLog(path); !result)
            showError(result.error);
    }
}

void onClearLog(ZorFrame&)
{
    if (showMessageBox("Do you want to clear the log?", wxYES_NO | wxICON_QUESTION) == wxYES)
        theProjectManager.clearLogs();
}

}  // namespace

std::vector<eCommand> logCommands()
{
    return {
        {kCommandOpenLog, onOpenLog, "&Open log", eKEY_GLOBAL_OPEN_LOG, {}, "Open log", "openLog"},
        {kCommandClearLog, onClearLog, "&Clear log", eKEY_GLOBAL_CLEAR_LOG, {}, "Clear log", "clearLog"},
    };
}
