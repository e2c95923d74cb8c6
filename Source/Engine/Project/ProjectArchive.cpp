#include "Engine/Project/ProjectArchive.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Laps/SideFile.h"
#include "Platform/Paths.h"

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <variant>

#include <wx/arrstr.h>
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
eEntries collectEntries(const eProjectLocation& project, std::vector<wxString>& logs, std::vector<wxString>& missing)
{
    eEntries entries;
    for (const char* extension : kCompanionExtensions)
        addIfPresent(entries, project.name + "." + extension, project.file(extension));
    for (wxString& log : logs) {
        if (!wxFileExists(log)) {
            missing.push_back(log);
            continue;
        }
        wxString name = storedPath(log, project.folder);
        if (name == log)
            name = nameForOutsideLog(log, project.folder, entries);
        entries[name] = log;
        addIfPresent(entries, sideFilePath(name), sideFilePath(log));
        log = name;
    }
    return entries;
}

/// The name as the entry's own header spells it, byte for byte: the toolkit drops a leading "/" without a word, and
/// gives a name that is not UTF-8 as empty.
std::string spelledName(wxInputStream& archive, const wxZipEntry& entry)
{
    constexpr int kNameLengthOffset = 26;
    std::array<std::uint8_t, 4> lengths{};
    archive.SeekI(entry.GetOffset() + kNameLengthOffset);
    archive.Read(lengths.data(), lengths.size());
    std::string name(eByteReader(lengths, std::endian::little).u16(), '\0');
    archive.Read(name.data(), name.size());
    name.resize(archive.LastRead());
    return name;
}

bool leavesFolder(wxString name)
{
    name.Replace("\\", "/");
    const bool hasDrive = name.length() > 1 && name[1] == ':' && (name.length() == 2 || name[2] == '/');
    return name.StartsWith("/") || hasDrive || ("/" + name + "/").Contains("/../") ||
           name.find(wxUniChar(0)) != wxString::npos;
}

/// "a\b", "a//b" and "./a/b" are all "a/b" once unpacked.
wxString unpackedName(wxString name)
{
    name.Replace("\\", "/");
    wxString joined;
    for (const wxString& part : wxSplit(name, '/', '\0')) {
        if (!part.empty() && part != ".")
            joined += (joined.empty() ? "" : "/") + part;
    }
    return joined;
}

/// The local headers' offsets of the entries that are links. The toolkit keeps no entry's file type, so this reads
/// the archive's directory itself; a directory that it cannot find has no links for it either.
std::set<wxFileOffset> linkOffsets(wxInputStream& archive)
{
    constexpr std::size_t kEndRecordSize = 22;
    constexpr std::size_t kLongestComment = 0xFFFF;
    constexpr std::uint32_t kEndRecord = 0x06054B50;
    constexpr std::uint32_t kDirectoryRecord = 0x02014B50;
    constexpr unsigned kMadeByUnix = 3;
    constexpr unsigned kTypeMask = 0170000;
    constexpr unsigned kLinkType = 0120000;

    const wxFileOffset length = archive.GetLength();
    if (length < static_cast<wxFileOffset>(kEndRecordSize))
        return {};
    eBytes tail(std::min<std::size_t>(static_cast<std::size_t>(length), kEndRecordSize + kLongestComment));
    archive.SeekI(length - static_cast<wxFileOffset>(tail.size()));
    if (archive.Read(tail.data(), tail.size()).LastRead() != tail.size())
        return {};
    std::size_t at = tail.size() - kEndRecordSize + 1;
    while (at > 0 && eByteReader(eByteSpan(tail).subspan(--at, 4), std::endian::little).u32() != kEndRecord) {
    }
    eByteReader end(eByteSpan(tail).subspan(at), std::endian::little);
    if (end.u32() != kEndRecord)
        return {};
    end.skip(8);
    const std::uint32_t directorySize = end.u32();
    const std::uint32_t directoryOffset = end.u32();
    if (!end.ok() || directorySize == 0 || std::int64_t{directoryOffset} + directorySize > length)
        return {};

    eBytes directory(directorySize);
    archive.SeekI(directoryOffset);
    if (archive.Read(directory.data(), directory.size()).LastRead() != directory.size())
        return {};
    std::set<wxFileOffset> links;
    for (eByteReader record(directory, std::endian::little); record.has(46) && record.u32() == kDirectoryRecord;) {
        const unsigned madeBy = record.u16();
        record.skip(22);
        const std::size_t variableSize = std::size_t{record.u16()} + record.u16() + record.u16();
        record.skip(4);
        const std::uint32_t attributes = record.u32();
        const std::uint32_t offset = record.u32();
        record.skip(variableSize);
        if (madeBy >> 8 == kMadeByUnix && ((attributes >> 16) & kTypeMask) == kLinkType)
            links.insert(offset);
    }
    return links;
}

wxString damagedText(const wxString& archivePath)
{
    return formatText("File '%s' is damaged or is not a project archive.", elidedMiddle(archivePath));
}

wxString refusedText(const wxString& archivePath, const wxString& reason, const wxString& entry)
{
    return formatText("The archive '%s' was refused: %s", elidedMiddle(archivePath),
                      formatText(reason, elidedMiddle(entry)));
}

/// What the archive's directory promises, checked before a byte is written.
struct eArchivePlan {
    struct File {
        wxString name;  ///< where it goes in the folder
        std::int64_t size = 0;
    };
    std::map<wxString, File> files;  ///< by the names of the entries, as they are stored
    std::int64_t total = 0;
};

std::variant<eArchivePlan, wxString> planExtraction(const wxString& archivePath, const wxString& folder)
{
    // Deflate shrinks nothing below about a thousandth; a log or a side file, below a tenth or so.
    constexpr std::int64_t kLargestRatio = 200;
    constexpr std::int64_t kAlwaysAllowed = 16 << 20;
    // Each file is written safely, at the cost of a disk sync: an archive of many tiny ones would take minutes.
    constexpr std::size_t kMostFiles = 10000;

    wxFFileInputStream file(archivePath);
    wxFFileInputStream headers(archivePath);
    if (!file.IsOk() || !headers.IsOk())
        return formatText("File '%s' could not be opened.", elidedMiddle(archivePath));

    eArchivePlan plan;
    std::set<wxString> placed;
    const std::set<wxFileOffset> links = linkOffsets(headers);
    wxZipInputStream zip(file, wxConvUTF8);
    while (const std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        const std::string bytes = spelledName(headers, *entry);
        const wxString spelled = fromUtf8(bytes);
        if (toUtf8(spelled) != bytes)
            return refusedText(archivePath, "the name of its entry '%s' is not valid text.", spelled);
        if (leavesFolder(spelled) || leavesFolder(entry->GetInternalName()))
            return refusedText(archivePath, "its entry '%s' lies outside the project's folder.", spelled);
        if (links.contains(entry->GetOffset()))
            return refusedText(archivePath, "its entry '%s' is a link.", spelled);
        if (entry->IsDir())
            continue;
        // Both headers name it, and must agree.
        const wxString name = unpackedName(entry->GetInternalName());
        if (name.empty() || unpackedName(spelled) != name)
            return damagedText(archivePath);
        const std::int64_t size = entry->GetSize();
        if (!placed.insert(name).second ||
            !plan.files.emplace(entry->GetInternalName(), eArchivePlan::File{name, size}).second)
            return refusedText(archivePath, "it holds the entry '%s' twice.", spelled);
        if (plan.files.size() > kMostFiles)
            return formatText(
                "The archive '%s' was refused: it holds more than %zu files, far more than a project has.",
                elidedMiddle(archivePath), kMostFiles);
        if (size < 0)
            return damagedText(archivePath);
        plan.total += size;
    }
    if (zip.GetLastError() != wxSTREAM_EOF)
        return damagedText(archivePath);

    const std::int64_t archiveSize = file.GetLength();
    if (plan.total > kAlwaysAllowed && plan.total / kLargestRatio > archiveSize) {
        return formatText(
            "The archive '%s' was refused: it would unpack to %lld MB, more than %lld times its own size.",
            elidedMiddle(archivePath), static_cast<long long>(plan.total >> 20), static_cast<long long>(kLargestRatio));
    }
    std::error_code failure;
    const std::filesystem::space_info space = std::filesystem::space(toUtf8(folder), failure);
    if (!failure && space.available < static_cast<std::uintmax_t>(plan.total)) {
        return formatText("There is not enough room on the disk to unpack the archive '%s' (%lld MB).",
                          elidedMiddle(archivePath), static_cast<long long>(plan.total >> 20));
    }
    return plan;
}

/// Copies the entry that the stream stands at, and no more than it declared.
bool unpackEntry(wxZipInputStream& zip, std::int64_t declared, eFileSink& output)
{
    std::array<char, 1 << 16> buffer{};
    std::int64_t written = 0;
    while (output.IsOk()) {
        zip.Read(buffer.data(), buffer.size());
        const auto read = static_cast<std::int64_t>(zip.LastRead());
        if (read == 0)
            break;
        written += read;
        if (written > declared)
            return false;
        output.Write(buffer.data(), static_cast<std::size_t>(read));
    }
    return !output.IsOk() || (zip.GetLastError() == wxSTREAM_EOF && written == declared);
}

wxString extractAll(const wxString& archivePath, const wxString& folder)
{
    std::variant<eArchivePlan, wxString> planned = planExtraction(archivePath, folder);
    if (const wxString* refusal = std::get_if<wxString>(&planned))
        return *refusal;
    const eArchivePlan& plan = std::get<eArchivePlan>(planned);

    wxFFileInputStream file(archivePath);
    if (!file.IsOk())
        return formatText("File '%s' could not be opened.", elidedMiddle(archivePath));
    wxZipInputStream zip(file, wxConvUTF8);
    while (const std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        if (entry->IsDir())
            continue;
        const auto found = plan.files.find(entry->GetInternalName());
        // The archive changed since it was planned.
        if (found == plan.files.end())
            return damagedText(archivePath);

        const auto& [name, size] = found->second;
        const wxString path = joinPath(folder, name);
        ensureFolder(wxPathOnly(path));
        eFileSink output(path);
        if (!unpackEntry(zip, size, output))
            return damagedText(archivePath);
        if (!output.commit()) {
            return formatText("File '%s' of the archive '%s' could not be unpacked.", elidedMiddle(name),
                              elidedMiddle(archivePath));
        }
    }
    return zip.GetLastError() == wxSTREAM_EOF ? wxString() : damagedText(archivePath);
}

/// The path, if it lies in the folder; else a file of its name there. An archive made elsewhere may name any file
/// of the machine, and a log there would get its side file written beside it.
wxString insideFolder(const wxString& path, const wxString& folder)
{
    if (path.StartsWith(folder + wxFILE_SEP_PATH))
        return path;
    const wxString name = path.AfterLast('/').AfterLast('\\');
    return name.empty() || name == "." || name == ".." ? wxString() : joinPath(folder, name);
}

/// The paths outside the folder that the project names, which now point into it.
std::vector<wxString> keepInsideFolder(eProjectContents& contents, const wxString& folder)
{
    std::vector<wxString> outside;
    const auto move = [&](wxString& path) {
        const wxString inside = insideFolder(path, folder);
        if (inside != path)
            outside.push_back(path);
        path = inside;
    };
    std::vector<wxString> logs;
    for (wxString& log : contents.logs) {
        move(log);
        if (!log.empty() && std::find(logs.begin(), logs.end(), log) == logs.end())
            logs.push_back(log);
    }
    contents.logs = std::move(logs);
    for (eProjectVideo& video : contents.videos)
        move(video.path);
    std::erase_if(contents.videos, [](const eProjectVideo& video) { return video.path.empty(); });
    return outside;
}

/// False unless the folder holds exactly one project, and a readable one.
bool renameProject(const eProjectLocation& renamed, std::vector<wxString>& outside)
{
    eArray<wxString> names = listFiles(renamed.folder);
    std::erase_if(names, [](const wxString& name) { return lowerExtension(name) != kProjectExtension; });
    if (names.size() != 1)
        return false;
    const wxString projectFile = joinPath(renamed.folder, names.front());
    std::optional<eProjectContents> contents = projectFromXml(loadXmlFile(projectFile).get(), renamed.folder);
    if (!contents)
        return false;
    outside = keepInsideFolder(*contents, renamed.folder);
    if (!outside.empty() && !saveXmlFile(*projectToXml(*contents, renamed.folder), projectFile))
        return false;

    const auto move = [](const wxString& from, const wxString& to) {
        return from == to || !wxFileExists(from) || wxRenameFile(from, to);
    };
    return move(projectFile, renamed.projectFile()) &&
           std::all_of(kCompanionExtensions.begin(), kCompanionExtensions.end(), [&](const char* extension) {
               return move(replaceExtension(projectFile, extension), renamed.file(extension));
           });
}

wxString outsideNotice(const wxString& archivePath, const std::vector<wxString>& outside)
{
    if (outside.empty())
        return {};
    if (outside.size() == 1) {
        return formatText("The project in archive '%s' named '%s', outside its own folder. It now looks for that file "
                          "in its folder.",
                          elidedMiddle(archivePath), elidedMiddle(outside.front()));
    }
    return formatText("The project in archive '%s' named %zu files outside its own folder, the first '%s'. It now "
                      "looks for them in its folder.",
                      elidedMiddle(archivePath), outside.size(), elidedMiddle(outside.front()));
}

}  // namespace

wxString writeProjectArchive(const eProjectLocation& project, eProjectContents contents, const wxString& archivePath,
                             std::vector<wxString>* missingLogs)
{
    const wxLogNull silence;
    std::vector<wxString> missing;
    const eEntries entries = collectEntries(project, contents.logs, missing);
    if (missingLogs)
        *missingLogs = std::move(missing);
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

wxString unpackProjectArchive(const wxString& archivePath, const eProjectLocation& target, wxString* notice)
{
    const wxLogNull silence;
    if (!listFiles(target.folder).empty() || !listSubFolders(target.folder).empty())
        return formatText("The folder '%s' is not empty. Choose another name for the project.", target.folder);

    const wxString parent = wxPathOnly(target.folder);
    const wxString cannotCreate = formatText("The folder '%s' could not be created.", target.folder);
    if (!ensureFolder(parent))
        return cannotCreate;
    const eStagingFolder staging(parent);
    const eProjectLocation staged{staging.path(), target.name};
    if (staged.folder.empty())
        return cannotCreate;

    std::vector<wxString> outside;
    wxString error = extractAll(archivePath, staged.folder);
    if (error.empty() && !renameProject(staged, outside))
        error = damagedText(archivePath);
    if (error.empty() && wxRename(staged.folder, target.folder) != 0)
        error = cannotCreate;
    if (!error.empty())
        wxFileName::Rmdir(staged.folder, wxPATH_RMDIR_RECURSIVE);
    else if (notice)
        *notice = outsideNotice(archivePath, outside);
    return error;
}
