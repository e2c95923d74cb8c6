// What a project needs of the windows. UI/Project installs the real thing.
#pragma once

#include "Engine/Project/ProjectFile.h"

class eFileBatch;

/// This base has no desktops: it reads any layout and leaves the file as it is.
class eProjectWindows {
public:
    virtual ~eProjectWindows() = default;

    /// A failure leaves the desktops and the file as they were. Loading tells the user of it only when asked to;
    /// saving never does.
    [[nodiscard]] virtual bool loadLayout(const wxString& /*path*/, bool /*reportErrors*/) { return true; }
    [[nodiscard]] virtual bool saveLayout(eFileBatch& /*files*/, const wxString& /*path*/) { return true; }

    /// True when the file holds the desktops as they are, but for sizes in pixels that only follow the screen.
    [[nodiscard]] virtual bool layoutFileHolds(const wxString& /*path*/) { return true; }

    /// The open project's layout file has a new path.
    virtual void setLayoutPath(const wxString& /*path*/) {}

    /// Another place for a project whose folder cannot be written; none when the user gives up.
    [[nodiscard]] virtual std::optional<eProjectLocation> askLocation(const wxString& /*name*/) { return {}; }
};

[[nodiscard]] eProjectWindows& theProjectWindows();

/// Installs the windows, which must outlive their use; none restores the base.
void setProjectWindows(eProjectWindows* windows);
