#include "Application/ProcessSetup.h"

#include "Engine/Base/AppInfo.h"
#include "Platform/CrashReporter.h"
#include "Platform/DebugOutput.h"
#include "Platform/Paths.h"

#include <ctime>
#include <new>

#include <wx/filefn.h>

void setupCrashReporter()
{
    wxString version = appVersion();
    version.Replace(".", "_");
    installCrashReporter(wxString(theAppCaption) + " " + version);
}

void setWorkingFolderToProgram()
{
    wxSetWorkingDirectory(programFolder());
}

void onOutOfMemory()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char line[100];
    writeDebugOutput(
        {line, std::strftime(line, sizeof line, "Failed to allocate memory! (%Y-%m-%d %H:%M:%S)\n", &local)});
    throw std::bad_alloc();
}
