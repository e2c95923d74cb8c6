#include "Application/CommandLine.h"
#include "Application/MyApp.h"
#include "Application/ProcessSetup.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Formats/CompressionSelfTest.h"
#include "Platform/Encoding.h"
#include "Platform/Locale.h"
#include "Platform/Memory.h"
#include "UI/Theme/NativeWindow.h"

#include <new>

#include <wx/debug.h>
#include <wx/filefn.h>

namespace {

int exportInBatch(const eCommandLine& commandLine)
{
    const wxString startFolder = wxGetCwd();
    setWorkingFolderToProgram();
    return runCsvExportJobs(commandLine.csvRequests, {.working = wxGetCwd(), .start = startFolder});
}

}  // namespace

int main(int argc, char** argv)
{
    useUtf8();
    setupCrashReporter();
    wxDisableAsserts();
    std::set_new_handler(onOutOfMemory);
    serveLargeBlocksFromTheSystem();
    setDecimalSeparator(systemDecimalSeparator());

    std::vector<wxString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i], *wxConvFileName);
    const eCommandLine commandLine = parseCommandLine(arguments);

    // The modes without a window come before the application object, which needs a display.
    if (commandLine.compressionTest)
        return compressionSelfTest();
    if (commandLine.csvExport)
        return exportInBatch(commandLine);

    useX11Backend();
    wxApp::SetInstance(new MyApp(commandLine));
    return wxEntry(argc, argv);
}
