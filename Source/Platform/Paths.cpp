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

}  // namespace

wxString programFolder()
{
    std::error_code error;
    return wxString(std::filesystem::read_symlink("/proc/self/exe", error).parent_path().c_str(), *wxConvFileName);
}

wxString dataPath(const wxString& relative)
{
    if (theDataFolder.empty())
        theDataFolder = programFolder();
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
