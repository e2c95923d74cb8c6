// Projects for the real program to open.
#pragma once

#include "Support/Sandbox.h"

#include <string>
#include <vector>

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
