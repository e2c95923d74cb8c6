// How the project manager writes a project: a new one, the open one, a copy, an archive.
#include "Engine/Base/FileBatch.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Options.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Laps/TrackFile.h"
#include "Engine/Maths/MathDefinitions.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Project/ProjectArchive.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Project/ProjectVideos.h"
#include "Engine/Project/ProjectWindows.h"
#include "Engine/Project/SafeOverwrite.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"
#include "Platform/Paths.h"

#include <wx/filename.h>

namespace {

/// True for the empty text.
bool succeeded(const wxString& error)
{
    if (!error.empty())
        showError(error);
    return error.empty();
}

bool reportSave(bool saved, const wxString& path)
{
    if (!saved)
        showSaveError(path);
    return saved;
}

bool isWritableFolder(const wxString& folder)
{
    return ensureFolder(folder) && wxIsWritable(folder);
}

eProjectLocation locationIn(const wxString& folder, const wxString& name)
{
    return {eProjectLocation::ofFile(joinPath(folder, "file")).folder, name};
}

wxString checkName(const wxString& name)
{
    return isValidProjectName(name) ? wxString() : formatText("'%s' cannot be the name of a project.", name);
}

/// Makes the folder, unless a project cannot go there.
wxString prepareNewProject(const eProjectLocation& location)
{
    if (!isValidProjectName(location.name))
        return checkName(location.name);
    for (const wxString& file : listFiles(location.folder)) {
        if (lowerExtension(file) == kProjectExtension)
            return formatText("The folder '%s' already holds a project.", location.folder);
    }
    if (!isWritableFolder(location.folder))
        return formatText("The folder '%s' could not be created or is write-protected.", location.folder);
    return {};
}

template <typename Entry>
void insertAt(std::vector<Entry>& list, std::size_t position, const Entry& entry)
{
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(position, list.size())), entry);
}

}  // namespace

bool eProjectManager::createProject(const wxString& folder, const wxString& name, eProjectType type)
{
    const eProjectLocation location = locationIn(folder, name);
    if (!succeeded(prepareNewProject(location)) || (!saveSideFiles() && !userAcceptsLoss()))
        return false;
    // A project file alone is a whole project: opening it brings in the defaults, and saving it writes them out.
    const wxString path = location.projectFile();
    if (!reportSave(saveXmlFile(*projectToXml({.type = type}, location.folder), path), path) ||
        !open(path, type, false))
        return false;
    writeFiles(location, path);
    theOptions.save();
    return true;
}

bool eProjectManager::saveProject()
{
    if (!isOpen())
        return false;
    // Where its files hold the project already, as a colleague's on a write-protected share do until the user changes
    // something, nothing need be written there.
    const bool writable = isWritableFolder(folder());
    if (!writable && !filesHoldProject()) {
        showErrorNow("Can't save the project in its original location");
        const std::optional<eProjectLocation> other = theProjectWindows().askLocation(name());
        return other && saveProjectAs(other->folder, other->name);
    }
    const bool sideFilesSaved = saveSideFiles();
    if (!writable)
        saveLogChannelsConfig();
    else if (!writeFiles(m_location, m_projectFile))
        return false;
    setProjectFile(m_projectFile);
    theOptions.save();
    return sideFilesSaved;
}

bool eProjectManager::saveBeforeLeaving()
{
    // What could not be saved is told once, together with the question.
    const eGatheredErrors gathered;
    // Logs can be opened and marked even though no project could be.
    if (!isOpen())
        return saveSideFiles() || userAcceptsLoss();
    return saveProject() || userAcceptsLoss("Changes to the project");
}

bool eProjectManager::saveProjectAs(const wxString& folder, const wxString& name)
{
    const eProjectLocation location = locationIn(folder, name);
    if (location == m_location && isWritableFolder(location.folder))
        return saveProject();
    if (!succeeded(prepareNewProject(location)) || !writeFiles(location, location.projectFile()))
        return false;
    setProjectFile(location.projectFile());
    theMathManager.setModified(false);
    theOptions.save();
    return saveSideFiles();
}

bool eProjectManager::packProject(const wxString& targetFolder)
{
    if (!saveProject())
        return false;
    ensureFolder(targetFolder);
    const eProjectContents listed = contents();
    const wxString archivePath = locationIn(targetFolder, name()).file(kArchiveExtension);
    std::vector<wxString> missingLogs;
    if (!succeeded(writeProjectArchive(m_location, listed, archivePath, &missingLogs)))
        return false;
    if (!listed.videos.empty())
        showMessageBox("Videos are not packed into the archive.", wxOK | wxICON_INFORMATION);
    // The archive still lists them, as the project does, but it is not the whole project: no success is told.
    if (!missingLogs.empty())
        showError(formatText("The archive '%s' was written without these logs of the project, which were not found:",
                             elidedMiddle(archivePath)) +
                  listedLines(missingLogs));
    return missingLogs.empty();
}

bool eProjectManager::importArchive(const wxString& archivePath, const wxString& targetFolder)
{
    eProjectLocation target = locationIn(targetFolder, {});
    target.name = wxFileNameFromPath(target.folder);
    wxString notice;
    if (!succeeded(checkName(target.name)) || !saveBeforeLeaving() ||
        !succeeded(unpackProjectArchive(archivePath, target, &notice)))
        return false;
    if (!notice.empty())
        showMessageBox(notice, wxOK | wxICON_WARNING);
    return open(target.projectFile(), eProjectType::None, false);
}

eProjectContents eProjectManager::contents() const
{
    eProjectContents listed{.type = theDesktopType, .videos = currentProjectVideos()};
    for (const eLoadedLogFile& log : theLogStore.loadedFiles)
        listed.logs.push_back(log.path);
    for (const eUnloadedLog& log : m_unloadedLogs)
        insertAt(listed.logs, log.position, log.path);
    for (const MissingVideo& missing : m_missingVideos) {
        if (theVideoFiles.findFile(missing.video.path) == kNoVideoFile)
            insertAt(listed.videos, missing.position, missing.video);
    }
    return listed;
}

/// All or nothing: the files are written beside those that they replace and put in place only once all of them are
/// whole, the project file last, which makes the others count. The first failure is told, so that a full disk gives
/// one message.
bool eProjectManager::writeFiles(const eProjectLocation& location, const wxString& projectFile)
{
    saveLogChannelsConfig();
    const wxString maths = location.file(kMathExtension);
    const wxString layout = location.file(kLayoutExtension);
    const wxString track = location.file(kTrackFileExtension);
    auto files = std::make_unique<eFileBatch>();
    // The batch's temporary files go before the box, which may stay a long while, or until the program is killed.
    const auto failed = [&files](const wxString path) {
        files.reset();
        showSaveError(path);
        return false;
    };
    if (!files->write(maths, xmlToBytes(*definitionsToXml(currentDefinitions()))))
        return failed(maths);
    if (!theProjectWindows().saveLayout(*files, layout))
        return failed(layout);
    if (!writeTrack(*files, track))
        return failed(track);
    if (!files->write(projectFile, xmlToBytes(*projectToXml(contents(), location.folder))))
        return failed(projectFile);
    // The unreadable files in their places are kept under other names only now that nothing else can fail first.
    if (!makeRoomFor(maths) || !makeRoomFor(layout) || (!theReferenceTrack.isEmpty() && !makeRoomFor(track)))
        return false;
    if (!files->commit())
        return failed(files->failedFile());
    if (maths == theMathManager.filePath())
        theMathManager.setModified(false);
    return true;
}

bool eProjectManager::filesHoldProject()
{
    const wxString track = m_location.file(kTrackFileExtension);
    const bool trackHeld = theReferenceTrack.isEmpty() ? m_unreadFiles.contains(track) || !wxFileExists(track)
                                                       : trackFileHolds(theReferenceTrack, track);
    return trackHeld &&
           fileHolds(m_location.file(kMathExtension), xmlToBytes(*definitionsToXml(currentDefinitions()))) &&
           theProjectWindows().layoutFileHolds(m_location.file(kLayoutExtension)) &&
           fileHolds(m_projectFile, xmlToBytes(*projectToXml(contents(), m_location.folder)));
}

bool eProjectManager::writeTrack(eFileBatch& files, const wxString& path)
{
    if (!theReferenceTrack.isEmpty())
        return writeTrackFile(theReferenceTrack, files, path);
    // A track that the user has cleared must not come back.
    if (!m_unreadFiles.contains(path))
        files.remove(path);
    return true;
}

bool eProjectManager::makeRoomFor(const wxString& path)
{
    if (m_unreadFiles.contains(path) && !setAsideUnreadFile(path))
        return false;
    m_unreadFiles.erase(path);
    return true;
}
