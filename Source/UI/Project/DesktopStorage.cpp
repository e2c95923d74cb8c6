#include "UI/Project/DesktopStorage.h"

#include "Engine/Base/FileBatch.h"
#include "Engine/Project/ProjectWindows.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Project/LocationSelector.h"
#include "UI/Theme/WindowTools.h"

namespace {

class eFrameProjectWindows : public eProjectWindows {
public:
    bool loadLayout(const wxString& path, bool reportErrors) override
    {
        return theChildrenManager.loadLayout(path, reportErrors);
    }
    bool saveLayout(eFileBatch& files, const wxString& path) override
    {
        return theChildrenManager.saveLayout(files, path);
    }
    bool layoutFileHolds(const wxString& path) override { return theChildrenManager.layoutFileHolds(path); }
    void setLayoutPath(const wxString& path) override { theChildrenManager.layoutPath = path; }

    std::optional<eProjectLocation> askLocation(const wxString& name) override
    {
        eLocationSelector selector(mainWindow(), defaultProjectsFolder(), name);
        if (selector.ShowModal() != wxID_OK)
            return std::nullopt;
        return eProjectLocation{selector.projectFolder(), selector.projectName()};
    }
};

}  // namespace

void installProjectWindows()
{
    static eFrameProjectWindows windows;
    setProjectWindows(&windows);
}
