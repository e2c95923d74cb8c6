#include "Application/CommandLine.h"

#include "Engine/Base/Files.h"
#include "Engine/Project/ProjectFile.h"

namespace {

/// Empty unless the argument has the extension, in any letter case.
wxString absolutePathIf(const wxString& argument, const wxString& extension)
{
    return argument.Lower().EndsWith("." + extension) ? absolutePath(argument) : wxString();
}

}  // namespace

eCommandLine parseCommandLine(const std::vector<wxString>& arguments)
{
    eCommandLine line;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const wxString& argument = *next++;
        if (argument == "-dev") {
            line.developer = true;
        } else if (argument == "-c") {
            line.compressionTest = true;
        } else if (argument == "-logtest" || argument == "-logtester") {
            line.logTester = true;
        } else if (argument == "-csv-export") {
            line.csvExport = true;
            if (next == arguments.end())
                break;
            eCsvExportRequest request{*next++, {}};
            while (next != arguments.end() && !next->StartsWith("-"))
                request.inputs.push_back(*next++);
            line.csvRequests.push_back(std::move(request));
        }
    }
    if (!arguments.empty()) {
        line.projectPath = absolutePathIf(arguments.front(), kProjectExtension);
        line.archivePath = absolutePathIf(arguments.front(), kArchiveExtension);
    }
    return line;
}
