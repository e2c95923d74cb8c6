#include "Platform/Paths.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/filefn.h>
#include <wx/utils.h>

namespace {

wxString theDataFolder;

wxString documentsFolder()
{
    const wxString home = wxGetHomeDir();
    wxString config;
    if (!wxGetEnv("XDG_CONFIG_HOME", &config) || config.empty())
        config = joinPath(home, ".config");

    // The toolkit's own lookup invents "~/Documents" or takes a folder that is gone.
    std::ifstream folders(joinPath(config, "user-dirs.dirs").utf8_string());
    for (std::string line; std::getline(folders, line);) {
        wxString value;
        if (!wxString::FromUTF8(line).StartsWith("XDG_DOCUMENTS_DIR=\"", &value))
            continue;
        value = value.BeforeLast('"');
        value.Replace("$HOME", home, false);
        if (value.StartsWith("/") && wxDirExists(value))
            return value;
    }
    return home;
}

/// Beside the program in a build or a folder of its own; under ../share/tracemill once installed for the system.
wxString findDataFolder()
{
    const wxString program = programFolder();
    if (wxDirExists(joinPath(program, "Xml")))
        return program;
    const wxString shared = joinPath(wxPathOnly(program), joinPath("share", "tracemill"));
    return wxDirExists(joinPath(shared, "Xml")) ? shared : program;
}

}  // namespace

wxString programFolder()
{
    std::error_code error;
    return wxString(std::filesystem::read_symlink("/proc/self/exe", error).parent_path().c_str(), *wxConvFileName);
}

wxString dataPath(const wxString& relative)
{
    if (theDataFolder.empty())
        theDataFolder = findDataFolder();
    return joinPath(theDataFolder, relative);
}

void setDataPath(const wxString& folder)
{
    theDataFolder = folder;
}

wxString userPath(const wxString& relative)
{
    return joinPath(joinPath(documentsFolder(), "TRACEMILL"), relative);
}

wxString joinPath(const wxString& folder, const wxString& name)
{
    if (folder.empty() || name.empty())
        return folder + name;
    const wxString tail = name[0] == wxFILE_SEP_PATH ? name.Mid(1) : name;
    return folder.Last() == wxFILE_SEP_PATH ? folder + tail : folder + wxFILE_SEP_PATH + tail;
}

bool ensureFolder(const wxString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder.fn_str().data(), error);
    return wxDirExists(folder);
}
