#include "Engine/Settings/RecentProjects.h"

void eRecentProjects::remember(const wxString& path, eProjectType type, const wxDateTime& when)
{
    // The arguments may refer into the list.
    const eRecentProject project{path, type, when};
    std::erase_if(entries, [&](const eRecentProject& entry) { return entry.path == project.path; });
    entries.insert(entries.begin(), project);
    if (entries.size() > kMaxEntries)
        entries.resize(kMaxEntries);
}
