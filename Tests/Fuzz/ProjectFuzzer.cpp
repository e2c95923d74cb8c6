// Any bytes as a project file and as a project archive.

#include "Engine/Base/Files.h"
#include "Engine/Project/ProjectArchive.h"
#include "Support/Sandbox.h"

#include <cstdlib>

#include <wx/filename.h>
#include <wx/init.h>

namespace {

struct eProjectWorld {
    wxInitializer toolkit;
    eSandbox sandbox;
};

void readProjectFile(eByteSpan bytes)
{
    const wxString folder = "/projects/Spa";
    const std::optional<eProjectContents> contents = projectFromXml(parseXml(bytes).get(), folder);
    if (contents && !projectFromXml(parseXml(xmlToBytes(*projectToXml(*contents, folder))).get(), folder))
        std::abort();
}

/// Nothing may appear beside the project's folder, and that only with a project in it. A project that is there
/// already is never touched.
void unpackArchive(eByteSpan bytes)
{
    static const std::string kept = R"(<project version="1" type="Rally"/>)";
    static const eProjectLocation existing{sandbox().path("Kept/Old"), "Old"};
    static const wxString keptFile = sandbox().write("Kept/Old/Old.tmproject", kept);
    const wxString archive = sandbox().write("input.tmarchive", bytes);
    if (unpackProjectArchive(archive, existing).empty() || fileContent(keptFile) != kept ||
        listFiles(existing.folder).size() != 1U || !listSubFolders(existing.folder).empty())
        std::abort();

    const wxString parent = sandbox().path("Projects");
    const eProjectLocation target{sandbox().path("Projects/New"), "New"};
    const bool unpacked = unpackProjectArchive(archive, target).empty();
    if (!listFiles(parent).empty() || listSubFolders(parent).size() != (unpacked ? 1U : 0U) ||
        wxFileExists(target.projectFile()) != unpacked)
        std::abort();
    if (unpacked)
        wxFileName::Rmdir(target.folder, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const eProjectWorld world;
    readProjectFile({data, size});
    unpackArchive({data, size});
    return 0;
}
