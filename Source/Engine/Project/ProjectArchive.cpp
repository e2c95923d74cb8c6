#include "Engine/Project/ProjectArchive.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Laps/SideFile.h"
#include "Platform/Paths.h"

#include <array>
#include <map>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

constexpr std::array kCompanionExtensions{kLayoutExtension, kMathExtension, kTrackFileExtension};

/// Hands the toolkit's streams an `eOutputFile`.
class eFileSink : public wxOutputStream {
public:
    /// A sink that is `forgiving` takes every write even after a failure, for a stream such as the zip writer,
    /// whose own state does not survive a failed write; `failed` and `commit` still tell.
    explicit eFileSink(const wxString& path, bool forgiving = false) : m_file(path), m_forgiving(forgiving) {}

    [[nodiscard]] bool failed() const { return !m_file.ok(); }
    [[nodiscard]] bool commit() { return m_file.commit(); }

protected:
    std::size_t OnSysWrite(const void* buffer, std::size_t size) override
    {
        m_file.write(eByteSpan(static_cast<const std::uint8_t*>(buffer), size));
        if (m_file.ok() || m_forgiving)
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

private:
    eOutputFile m_file;
    bool m_forgiving;
};

/// The files to pack, by their names in the archive.
using eEntries = std::map<wxString, wxString>;

void addIfPresent(eEntries& entries, const wxString& name, const wxString& path)
{
    if (wxFileExists(path))
        entries[name] = path;
}

/// The file name stays, since bookmarks refer to it; logs of one name get a folder each.
wxString nameForOutsideLog(const wxString& path, const wxString& projectFolder, const eEntries& entries)
{
    for (int number = 1;; ++number) {
        const wxString folder = number == 1 ? wxString("Logs") : wxString("Logs ") << number;
        const wxString name = joinPath(folder, wxFileName(path).GetFullName());
        if (!entries.contains(name) && !wxFileName::Exists(joinPath(projectFolder, name)))
            return name;
    }
}

/// Also points the listed logs at their places in the archive.
eEntries collectEntries(const eProjectLocation& project, std::vector<wxString>& logs)
{
    eEntries entries;
    for (const char* extension : kCompanionExtensions)
        addIfPresent(entries, project.name + "." + extension, project.file(extension));
    for (wxString& log : logs) {
        if (!wxFileExists(log))
            continue;
        wxString name = storedPath(log, project.folder);
        if (name == log)
            name = nameForOutsideLog(log, project.folder, entries);
        entries[name] = log;
        addIfPresent(entries, sideFilePath(name), sideFilePath(log));
        log = name;
    }
    return entries;
}

/// The name as the entry's own header spells it: the toolkit drops a leading "/" without a word.
wxString spelledName(wxInputStream& archive, const wxZipEntry& entry)
{
    constexpr int kNameLengthOffset = 26;
    std::array<std::uint8_t, 4> lengths{};
    archive.SeekI(entry.GetOffset() + kNameLengthOffset);
    archive.Read(lengths.data(), lengths.size());
    std::string name(eByteReader(lengths, std::endian::little).u16(), '\0');
    archive.Read(name.data(), name.size());
    return fromUtf8(name);
}

bool leavesFolder(wxString name)
{
    name.Replace("\\", "/");
    const bool hasDrive = name.length() > 1 && name[1] == ':' && (name.length() == 2 || name[2] == '/');
    return name.StartsWith("/") || hasDrive || ("/" + name + "/").Contains("/../") ||
           name.find(wxUniChar(0)) != wxString::npos;
}

wxString damagedText(const wxString& archivePath)
{
    return formatText("File '%s' is damaged or is not a project archive.", archivePath);
}

wxString extractAll(const wxString& archivePath, const wxString& folder)
{
    wxFFileInputStream file(archivePath);
    wxFFileInputStream headers(archivePath);
    if (!file.IsOk() || !headers.IsOk())
        return formatText("File '%s' could not be opened.", archivePath);

    wxZipInputStream zip(file, wxConvUTF8);
    while (const std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        const wxString name = entry->GetInternalName();
        if (const wxString spelled = spelledName(headers, *entry); leavesFolder(spelled) || leavesFolder(name))
            return formatText("The archive was refused: its entry '%s' lies outside the project's folder.", spelled);
        if (entry->IsDir())
            continue;

        const wxString path = joinPath(folder, name);
        ensureFolder(wxPathOnly(path));
        eFileSink output(path);
        zip.Read(output);
        if (output.IsOk() && zip.GetLastError() != wxSTREAM_EOF)
            return damagedText(archivePath);
        if (!output.commit())
            return formatText("File '%s' could not be unpacked.", name);
    }
    return zip.GetLastError() == wxSTREAM_EOF ? wxString() : damagedText(archivePath);
}

/// False unless the folder holds exactly one project, and a readable one.
bool renameProject(const eProjectLocation& renamed)
{
    eArray<wxString> names = listFiles(renamed.folder);
    std::erase_if(names, [](const wxString& name) { return lowerExtension(name) != kProjectExtension; });
    if (names.size() != 1)
        return false;
    const wxString projectFile = joinPath(renamed.folder, names.front());
    if (!projectFromXml(loadXmlFile(projectFile).get(), renamed.folder))
        return false;

    const auto move = [](const wxString& from, const wxString& to) {
        return from == to || !wxFileExists(from) || wxRenameFile(from, to);
    };
    return move(projectFile, renamed.projectFile()) &&
           std::all_of(kCompanionExtensions.begin(), kCompanionExtensions.end(), [&](const char* extension) {
               return move(replaceExtension(projectFile, extension), renamed.file(extension));
           });
}

}  // namespace

wxString writeProjectArchive(const eProjectLocation& project, eProjectContents contents, const wxString& archivePath)
{
    const wxLogNull silence;
    const eEntries entries = collectEntries(project, contents.logs);
    // Without a folder, what is not packed keeps its full path and can still be found on this machine.
    const eBytes projectXml = xmlToBytes(*projectToXml(contents, {}));

    const wxString cannotSave = formatText("File '%s' could not be saved.", archivePath);
    eFileSink file(archivePath, true);
    if (file.failed())
        return cannotSave;
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    zip.PutNextEntry(project.name + "." + kProjectExtension);
    zip.Write(projectXml.data(), projectXml.size());
    for (const auto& [name, path] : entries) {
        if (file.failed())
            break;
        wxFFileInputStream input(path);
        if (input.IsOk() && zip.PutNextEntry(name, wxFileName(path).GetModificationTime(), input.GetLength()))
            zip.Write(input);
        if (input.GetLastError() != wxSTREAM_EOF)
            return formatText("File '%s' could not be packed.", path);
    }
    return zip.Close() && file.commit() ? wxString() : cannotSave;
}

wxString unpackProjectArchive(const wxString& archivePath, const eProjectLocation& target)
{
    const wxLogNull silence;
    if (!listFiles(target.folder).empty() || !listSubFolders(target.folder).empty())
        return formatText("The folder '%s' is not empty. Choose another name for the project.", target.folder);

    const wxString parent = wxPathOnly(target.folder);
    const eProjectLocation staged{joinPath(parent, uniqueProjectName(parent, ".tracemill-import")), target.name};
    const wxString cannotCreate = formatText("The folder '%s' could not be created.", target.folder);
    if (!ensureFolder(staged.folder))
        return cannotCreate;

    wxString error = extractAll(archivePath, staged.folder);
    if (error.empty() && !renameProject(staged))
        error = damagedText(archivePath);
    if (error.empty() && wxRename(staged.folder, target.folder) != 0)
        error = cannotCreate;
    if (!error.empty())
        wxFileName::Rmdir(staged.folder, wxPATH_RMDIR_RECURSIVE);
    return error;
}
