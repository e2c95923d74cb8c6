// How the project manager opens a project.
#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Options.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Base/Text.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Project/ProjectVideos.h"
#include "Engine/Project/ProjectWindows.h"
#include "Engine/Project/SafeOverwrite.h"
#include "Engine/Settings/RecentProjects.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"

#include <limits>

#include <wx/arrstr.h>
#include <wx/filefn.h>

namespace {

/// The longest path of a file in the list of those that could not be opened. Only the path is shortened: the reason
/// beside it stays whole.
constexpr std::size_t kLongestPath = 100;

/// A box that fits on the screen, however many files a project lists and however long their paths.
wxString shortened(const wxString& problems)
{
    const wxArrayString lines = wxSplit(problems.Mid(1), '\n', '\0');
    const std::vector<wxString> each(lines.begin(), lines.end());
    return listedLines(each, std::numeric_limits<std::size_t>::max());
}

}  // namespace

bool eProjectManager::loadProject(const wxString& path, eProjectType typeIfNone)
{
    return open(path, typeIfNone, true);
}

bool eProjectManager::restoreProject()
{
    return isOpen() && open(getProjectFilePath(), theDesktopType, false);
}

bool eProjectManager::open(const wxString& path, eProjectType typeIfNone, bool saveSideFilesFirst)
{
    const wxString projectFile = absolutePath(path);
    const eProjectLocation location = eProjectLocation::ofFile(projectFile);
    // A save that was killed while it put its files in place is finished first: the project file may be its last.
    removeAbandonedTemporaryFiles(location.folder);
    const std::optional<eProjectContents> listed = projectFromXml(loadXmlFile(projectFile).get(), location.folder);
    if (!listed) {
        showError(formatText(wxFileExists(projectFile) ? "File '%s' is damaged or is not a project file."
                                                       : "Project '%s' could not be found.",
                             projectFile));
        return false;
    }
    if (saveSideFilesFirst && !saveSideFiles() && !userAcceptsLoss())
        return false;

    begin(listed->type == eProjectType::None ? typeIfNone : listed->type);
    readMaths(location.file(kMathExtension));
    const bool hasTrack = readTrack(location.file(kTrackFileExtension));
    wxString problems;
    readLogs(listed->logs, hasTrack, problems);
    readVideos(listed->videos, problems);
    if (theOptions.automaticallyRunReports)
        theReportManager.runAll(false);
    readLayout(location.file(kLayoutExtension));
    setProjectFile(projectFile);

    if (!problems.empty())
        showError("These files of the project could not be opened. They stay in its list.\n" + shortened(problems));
    return true;
}

void eProjectManager::begin(eProjectType type)
{
    // No project is open meanwhile, so nothing that runs behind a progress dialog can save a half-loaded one.
    *this = {};
    theMathManager.setFilePath({});
    theDesktopType = type;
    theReferenceTrack = {};
    theSelectedSegment = -1;
    theVideoFiles.clear();
    unloadLogs();
}

void eProjectManager::setProjectFile(const wxString& path)
{
    m_projectFile = path;
    m_location = eProjectLocation::ofFile(path);
    // Importing maths writes to this path at once, which must not happen to an unread file.
    const wxString mathFile = m_location.file(kMathExtension);
    theMathManager.setFilePath(m_unreadFiles.contains(mathFile) ? wxString() : mathFile);
    theProjectWindows().setLayoutPath(m_location.file(kLayoutExtension));
    theRecentProjects.remember(path, theDesktopType);
    refreshProjectView();
}

void eProjectManager::readMaths(const wxString& path)
{
    if (wxFileExists(path)) {
        if (openMathFile(path))
            return;
        m_unreadFiles.insert(path);
    }
    openMathFile(defaultMathPath());
}

bool eProjectManager::readTrack(const wxString& path)
{
    if (wxFileExists(path) && !theReferenceTrack.load(path))
        m_unreadFiles.insert(path);
    return !theReferenceTrack.isEmpty();
}

void eProjectManager::readLogs(const std::vector<wxString>& paths, bool hasTrack, wxString& problems)
{
    for (std::size_t position = 0; position < paths.size(); ++position) {
        const wxString& path = paths[position];
        const eOpenLogResult result =
            wxFileExists(path) ? openLog(path, eLogUse::Project) : eOpenLogResult{.error = "not found"};
        if (!result) {
            m_unloadedLogs.push_back({path, position});
            problems << '\n' << elidedMiddle(path, kLongestPath) << ": " << result.error;
        } else if (!hasTrack) {
            generateTrackIfWanted();
        }
    }
}

void eProjectManager::readVideos(const std::vector<eProjectVideo>& videos, wxString& problems)
{
    for (std::size_t position = 0; position < videos.size(); ++position) {
        const eProjectVideo& video = videos[position];
        const bool exists = wxFileExists(video.path);
        if (exists && addProjectVideo(video))
            continue;
        m_missingVideos.push_back({video, position});
        problems << '\n'
                 << elidedMiddle(video.path, kLongestPath)
                 << (exists ? ": not a video that can be played" : ": not found");
    }
}

void eProjectManager::readLayout(const wxString& path)
{
    // A project may have no layout of its own, and the user no default: only a file that is there and cannot be read
    // is worth a word.
    if (wxFileExists(path)) {
        if (theProjectWindows().loadLayout(path, true))
            return;
        m_unreadFiles.insert(path);
    }
    const std::vector<wxString> defaults = defaultLayoutPaths(theDesktopType);
    for (const wxString& fallback : defaults) {
        if (theProjectWindows().loadLayout(fallback, fallback == defaults.back()))
            return;
    }
}
