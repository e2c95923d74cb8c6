// Makes the demo project in the given folder: two sessions of the simulated car, a few math channels and bookmarks.

#include "Engine/Base/Text.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"

#include <iostream>

#include <wx/init.h>

namespace {

bool addSession(const wxString& name, int laps, std::uint32_t seed)
{
    const wxString path = joinPath(theProjectManager.folder(), name);
    writeSimulatedLog(path, {.laps = laps, .seed = seed, .gzipped = true, .deviceVariables = true});
    if (!openLog(path))
        return false;
    const int file = theLogStore.fileCount() - 1;
    theExcludedRanges.excludeOutLap(file);
    theExcludedRanges.excludeInLap(file);
    return theLogStore.lapCountOfFile(file) == laps;
}

void addBookmark(int lap, int fromSecond, int toSecond, eSeverity severity, const wxString& title, const wxString& text)
{
    const int start = theLogStore.laps[lap].startTick;
    theLogStore.addBookmark({.start = start + fromSecond * kTicksPerSecond,
                             .end = start + toSecond * kTicksPerSecond,
                             .title = title,
                             .text = text,
                             .severity = severity});
}

/// Without its layout file, which the build puts beside these, the project would open with the default desktops.
bool makeDemo(const wxString& folder)
{
    startEngine();
    if (!theProjectManager.createProject(folder, "Demo", eProjectType::Circuit) ||
        !addSession("Practice.vdxlog", 4, 1) || !addSession("Qualifying.vdxlog", 3, 2))
        return false;
    theMathManager.addChannel({.name = "combinedG", .expression = "sqrt('@LAT_G' ^ 2 + '@LONG_G' ^ 2)", .unit = "G"});
    addBookmark(1, 5, 10, eSeverity::Information, "Turn 1", "Compare the braking point with qualifying");
    addBookmark(5, 30, 35, eSeverity::Warning, "Throttle", "Check how early the driver is back on it");
    return theProjectManager.saveProject();
}

}  // namespace

int main(int argumentCount, char** arguments)
{
    const wxInitializer toolkit;
    const eSandbox sandbox;
    if (argumentCount == 2 && makeDemo(fromUtf8(arguments[1])))
        return 0;
    std::cerr << "The demo project could not be made. Usage: MakeDemo FOLDER\n";
    for (const std::string& message : sandbox.user.messages)
        std::cerr << message << '\n';
    return 1;
}
