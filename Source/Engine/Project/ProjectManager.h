// The open project: a folder with its list of logs and videos, its desktops, its maths and its reference track.
#pragma once

#include "Engine/Project/LogPathInfo.h"
#include "Engine/Project/ProjectFile.h"

#include <set>

class eFileBatch;

/// A log that the project lists but that could not be loaded. It stays listed until the user removes it.
struct eUnloadedLog {
    wxString path;
    std::size_t position = 0;  ///< in the project's list
};

/// Every operation tells the user what went wrong and returns whether it succeeded. One that fails leaves the open
/// project open. The loaded logs are those of the store, so the two lists cannot differ; the type is `theDesktopType`.
class eProjectManager {
public:
    /// False until a project has been created or loaded. Until then only `saveProjectAs` writes one.
    [[nodiscard]] bool isOpen() const { return !m_projectFile.empty(); }

    [[nodiscard]] const wxString& folder() const { return m_location.folder; }
    [[nodiscard]] const wxString& name() const { return m_location.name; }
    [[nodiscard]] const wxString& getProjectFilePath() const { return m_projectFile; }
    [[nodiscard]] wxString getProjectTypeName() const { return projectTypeName(theDesktopType); }

    /// Makes the folder and an empty project with the type's default desktops in it, and opens that.
    bool createProject(const wxString& folder, const wxString& name, eProjectType type);

    /// Writes the side files of the loaded logs, but does not save the open project. Logs and videos that cannot be
    /// read are reported, and the rest opens. `typeIfNone` serves a project whose file names no type.
    bool loadProject(const wxString& path, eProjectType typeIfNone = eProjectType::None);

    /// Reads the open project from its files again, dropping all that has not been saved.
    bool restoreProject();

    /// Writes all of the project's files, the logs' side files and the settings. Asks for another place when the folder
    /// cannot be written. Silently false while no project is open.
    bool saveProject();

    /// Saves before the project is closed. False when that failed and the user would rather stay.
    [[nodiscard]] bool saveBeforeLeaving();

    /// Makes the folder and saves a copy there, which is the open project from then on, even if a side file could not
    /// be written. The logs stay where they are.
    bool saveProjectAs(const wxString& folder, const wxString& name);

    /// Saves, then writes the archive, named after the project, into the folder, which is made if need be.
    bool packProject(const wxString& targetFolder);

    /// Saves the open project, unpacks into a folder that is new or empty, under that folder's name, and opens that.
    bool importArchive(const wxString& archivePath, const wxString& targetFolder);

    // Logs. `openLog` adds one.

    /// Of the loaded logs, in their order.
    [[nodiscard]] std::vector<eLogPathInfo> logPaths() const;
    [[nodiscard]] const std::vector<eUnloadedLog>& unloadedLogs() const { return m_unloadedLogs; }

    [[nodiscard]] bool isLogNew(const wxString& path) const;
    [[nodiscard]] bool isSameLogType(const wxString& path) const;

    /// These write the side files first; if that fails, the user decides whether to go on.
    bool clearLogs();
    bool removeLog(int file);

    /// False when there is no next one.
    bool swapLogWithNext(int file);

    void forgetUnloadedLog(const wxString& path);

    /// The videos that could not be opened leave the project's list.
    void forgetMissingVideos() { m_missingVideos.clear(); }

private:
    struct MissingVideo {
        eProjectVideo video;
        std::size_t position = 0;
    };

    bool open(const wxString& path, eProjectType typeIfNone, bool saveSideFilesFirst);
    void begin(eProjectType type);
    void setProjectFile(const wxString& path);
    void readMaths(const wxString& path);
    bool readTrack(const wxString& path);
    void readLogs(const std::vector<wxString>& paths, bool hasTrack, wxString& problems);
    void readVideos(const std::vector<eProjectVideo>& videos, wxString& problems);
    void readLayout(const wxString& path);

    [[nodiscard]] eProjectContents contents() const;
    bool writeFiles(const eProjectLocation& location, const wxString& projectFile);
    /// True when the project's files in its folder hold what `writeFiles` would write there, but for the sizes in
    /// pixels of the desktops, which only follow the screen.
    [[nodiscard]] bool filesHoldProject();
    bool writeTrack(eFileBatch& files, const wxString& path);
    bool makeRoomFor(const wxString& path);

    wxString m_projectFile;  ///< as it was opened: its extension may be in any case
    eProjectLocation m_location;
    std::vector<eUnloadedLog> m_unloadedLogs;
    std::vector<MissingVideo> m_missingVideos;
    std::set<wxString> m_unreadFiles;  ///< they are set aside before anything is written in their place
};

extern eProjectManager theProjectManager;
