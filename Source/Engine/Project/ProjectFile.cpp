#include "Engine/Project/ProjectFile.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"

#include <array>

#include <wx/filename.h>

namespace {

constexpr int kVersion = 1;

/// By the value of `eProjectType`.
constexpr std::array kTypeNames{"Circuit", "Rally", "Drag", "Dyno", ""};

eProjectType typeFromName(const wxString& name)
{
    const auto* found = std::find(kTypeNames.begin(), kTypeNames.end(), name);
    return found == kTypeNames.end() ? eProjectType::None : static_cast<eProjectType>(found - kTypeNames.begin());
}

}  // namespace

eProjectLocation eProjectLocation::ofFile(const wxString& path)
{
    const wxFileName file(absolutePath(path));
    return {file.GetPath(), file.GetName()};
}

wxString eProjectLocation::file(const wxString& extension) const
{
    return joinPath(folder, name + "." + extension);
}

bool isValidProjectName(const wxString& name)
{
    // Both separators, so that a project can travel between systems.
    return !trimmed(name).empty() && !name.StartsWith(".") && name.find_first_of("/\\") == wxString::npos;
}

wxString uniqueProjectName(const wxString& parentFolder, const wxString& name)
{
    wxString unique = name;
    for (int number = 2; wxFileName::Exists(joinPath(parentFolder, unique)); ++number)
        unique = wxString(name) << ' ' << number;
    return unique;
}

wxString defaultProjectsFolder()
{
    return userPath("PROJECTS");
}

wxString projectTypeName(eProjectType type)
{
    return kTypeNames.at(static_cast<std::size_t>(type));
}

std::vector<wxString> defaultLayoutPaths(eProjectType type)
{
    const wxString name = "programDefault" + projectTypeName(type) + "." + kLayoutExtension;
    return {userPath(name), joinPath(joinPath(dataPath("Xml"), "MAX"), name)};
}

std::optional<eProjectContents> projectFromXml(const wxXmlNode* root, const wxString& folder)
{
    if (!root || root->GetName() != "project" || xmlIntAttribute(root, "version", kVersion) != kVersion)
        return std::nullopt;

    eProjectContents contents{.type = typeFromName(xmlTextAttribute(root, "type"))};
    for (const wxXmlNode* log : xmlChildren(findXmlChild(root, "logs"), "log")) {
        if (const wxString path = xmlTextAttribute(log, "path"); !path.empty())
            contents.logs.push_back(absolutePath(path, folder));
    }
    for (const wxXmlNode* video : xmlChildren(findXmlChild(root, "videos"), "video")) {
        if (const wxString path = xmlTextAttribute(video, "rawPath"); !path.empty())
            contents.videos.push_back({absolutePath(path, folder), xmlIntAttribute(video, "offset", 0)});
    }
    return contents;
}

eXmlRoot projectToXml(const eProjectContents& contents, const wxString& folder)
{
    eXmlRoot root = makeXmlRoot("project");
    setXmlIntAttribute(*root, "version", kVersion);
    setXmlAttribute(*root, "type", projectTypeName(contents.type));

    wxXmlNode& logs = addXmlChild(*root, "logs");
    for (const wxString& log : contents.logs)
        setXmlAttribute(addXmlChild(logs, "log"), "path", storedPath(log, folder));

    wxXmlNode& videos = addXmlChild(*root, "videos");
    for (const eProjectVideo& video : contents.videos) {
        wxXmlNode& node = addXmlChild(videos, "video");
        setXmlAttribute(node, "rawPath", storedPath(video.path, folder));
        setXmlIntAttribute(node, "offset", video.offset);
    }
    return root;
}

wxString storedPath(const wxString& path, const wxString& folder)
{
    wxString inside;
    return !folder.empty() && path.StartsWith(folder + wxFILE_SEP_PATH, &inside) ? inside : path;
}
