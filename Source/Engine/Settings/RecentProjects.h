// The projects used last, which config.xml remembers for the project selector.
#pragma once

#include "Engine/Base/ProjectType.h"

#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

struct eRecentProject {
    wxString path;
    eProjectType type = eProjectType::None;
    wxDateTime lastUsed;  ///< may be invalid
};

struct eRecentProjects {
    static constexpr std::size_t kMaxEntries = 10;

    std::vector<eRecentProject> entries;  ///< newest first

    /// Puts the project first, dropping its earlier entry and, from a full list, the oldest.
    void remember(const wxString& path, eProjectType type, const wxDateTime& when = wxDateTime::Now());
};

inline eRecentProjects theRecentProjects;
