// The files of a project, and the one among them that lists its logs and videos:
//
//     <project version="1" type="Circuit">
//       <logs><log path="run1.vdxlog"/></logs>
//       <videos><video rawPath="onboard.mp4" offset="0"/></videos>
//     </project>
//
// Paths inside the project's folder are stored relative to it, so that the folder can be moved.
#pragma once

#include "Engine/Base/ProjectType.h"
#include "Engine/Base/Xml.h"

#include <optional>

inline constexpr const char* kProjectExtension = "tmproject";
inline constexpr const char* kLayoutExtension = "tmlayout";
inline constexpr const char* kMathExtension = "tmmath";
inline constexpr const char* kArchiveExtension = "tmarchive";

/// Where a project lies: its files are `name` with one extension or another in `folder`.
struct eProjectLocation {
    wxString folder;  ///< absolute, without a closing separator
    wxString name;

    /// From the path of any of the files, which may be relative to the working folder.
    [[nodiscard]] static eProjectLocation ofFile(const wxString& path);

    [[nodiscard]] wxString file(const wxString& extension) const;
    [[nodiscard]] wxString projectFile() const { return file(kProjectExtension); }

    bool operator==(const eProjectLocation&) const = default;
};

/// Not blank, without a path separator, and not beginning with a dot.
[[nodiscard]] bool isValidProjectName(const wxString& name);

/// `name`, or "name 2", "name 3" and so on: the first that nothing in the folder is called.
[[nodiscard]] wxString uniqueProjectName(const wxString& parentFolder, const wxString& name);

/// "PROJECTS" in the user's folder.
[[nodiscard]] wxString defaultProjectsFolder();

/// "Circuit", "Rally", "Drag" or "Dyno"; empty for no type.
[[nodiscard]] wxString projectTypeName(eProjectType type);

/// The default layouts of the type, in the order to try them: the user's own, then the program's.
[[nodiscard]] std::vector<wxString> defaultLayoutPaths(eProjectType type);

struct eProjectVideo {
    wxString path;
    int offset = 0;  ///< where it starts on the logs' time line, in ms

    bool operator==(const eProjectVideo&) const = default;
};

/// Paths are absolute here.
struct eProjectContents {
    eProjectType type = eProjectType::None;
    std::vector<wxString> logs;
    std::vector<eProjectVideo> videos;

    bool operator==(const eProjectContents&) const = default;
};

/// None unless this is the root of a project file of our version.
[[nodiscard]] std::optional<eProjectContents> projectFromXml(const wxXmlNode* root, const wxString& folder);
[[nodiscard]] eXmlRoot projectToXml(const eProjectContents& contents, const wxString& folder);

/// The path as the project file holds it.
[[nodiscard]] wxString storedPath(const wxString& path, const wxString& folder);
