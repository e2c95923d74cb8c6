#include "Engine/Project/LogPathInfo.h"

#include <wx/filename.h>

bool eLogPathInfo::isSameLog(const eLogPathInfo& other) const
{
    return logName == other.logName && stint == other.stint && race == other.race && extension == other.extension;
}

eLogPathInfo parseLogPath(const wxString& path)
{
    const wxFileName file(path);
    const wxArrayString& folders = file.GetDirs();
    eLogPathInfo info{.fullPath = path};
    if (file.HasName())
        info.logName = file.GetName();
    if (file.HasExt())
        info.extension = file.GetExt();
    if (!folders.empty())
        info.stint = folders.Last();
    if (folders.size() > 1)
        info.race = folders[folders.size() - 2];
    return info;
}
