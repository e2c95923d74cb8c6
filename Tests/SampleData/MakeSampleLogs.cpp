// Writes the logs that the sample tests name into their folders.

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"

#include <exception>
#include <iostream>

#include <wx/init.h>

int main(int argumentCount, char** arguments)
{
    const wxInitializer toolkit;
    const eSandbox sandbox;
    if (argumentCount != 2) {
        std::cerr << "Usage: MakeSampleLogs FOLDER\n";
        return 1;
    }
    const auto path = [folder = fromUtf8(arguments[1])](const char* name) { return joinPath(folder, name); };

    // The writers throw where a file cannot be written: that is said, not left to end the program unexplained.
    try {
        writeSimulatedLog(path("Circuit/Stint1.vdxlog"), {.laps = 1, .seed = 1, .gzipped = true});
        writeSimulatedLog(path("Circuit/Stint2.vdxlog"), {.laps = 1, .seed = 2, .gzipped = true});
        exampleZorLog(eZorFormat::Zorlog).save(path("Engine/Lite"));
        exampleZorLog(eZorFormat::Zornlog).save(path("Engine/Nova"));
    } catch (const std::exception& error) {
        std::cerr << "The sample logs could not be made: " << error.what() << '\n';
        return 1;
    }
    if (writeWholeFile(path("Failures/Corrupt.zornlog"), asBytes("This is not a log.")))
        return 0;
    std::cerr << "The sample logs could not be made: cannot write " << toUtf8(path("Failures/Corrupt.zornlog")) << '\n';
    return 1;
}
