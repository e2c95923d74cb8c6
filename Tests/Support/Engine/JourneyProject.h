// Projects for the real program to open.
#pragma once

#include "Support/Engine/Program.h"
#include "Support/Sandbox.h"

#include <string>
#include <vector>

#include <wx/filefn.h>

/// Writes the circuit project Dir/Run in the sandbox and returns its file. `desktops` are the "desktop" elements of
/// its layout, and `logs` are named relative to Dir.
inline wxString writeJourneyProject(const std::string& desktops = "<desktop name='One'/>",
                                    const std::vector<std::string>& logs = {}, const std::string& graphLog = {})
{
    std::string entries;
    for (const std::string& log : logs)
        entries += "<log path='" + log + "'/>";
    sandbox().write("Dir/Run.tmlayout",
                    "<layout><desktops>" + desktops + "</desktops><graphLog>" + graphLog + "</graphLog></layout>");
    return sandbox().write("Dir/Run.tmproject",
                           "<project version='1' type='Circuit'><logs>" + entries + "</logs></project>");
}

/// Has the program save that project, and gives the layout that it wrote.
inline std::string savedLayout(eProgram& program)
{
    const wxString layout = sandbox().path("Dir/Run.tmlayout");
    wxRemoveFile(layout);
    eProgram::press("ctrl+s");
    program.waitUntil("the layout to be saved", [&] { return wxFileExists(layout); });
    return fileContent(layout);
}
