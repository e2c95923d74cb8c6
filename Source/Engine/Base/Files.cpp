#include "Engine/Base/Files.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/OutputFile.h"
#include "Platform/Paths.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include <wx/crt.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

constexpr const char* kCouldNotOpen = "File '%s' could not be opened.";

/// The position of the dot before the file name's extension, or the length when it has none.
std::size_t extensionDot(const wxString& path)
{
    const std::size_t last = path.find_last_of(wxString(".") + wxFILE_SEP_PATH);
    return last != wxString::npos && path[last] == '.' ? last : path.length();
}

eArray<wxString> listEntries(const wxString& folder, std::filesystem::file_type type)
{
    eArray<wxString> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder.fn_str().data(), error);
    for (; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->status(error).type() == type)
            names.push_back(wxString(entry->path().filename().c_str(), *wxConvFileName));
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Compares what it is given with what follows in a file, which it reads a piece at a time.
class eFileComparison : public eByteSink {
public:
    explicit eFileComparison(std::FILE* file) : m_file(file) {}

    using eByteSink::write;
    void write(eByteSpan bytes) override
    {
        while (m_isSame && !bytes.empty()) {
            if (m_next == m_held.size() && !readMore()) {
                m_isSame = false;
                break;
            }
            const std::size_t count = std::min(bytes.size(), m_held.size() - m_next);
            m_isSame = std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count),
                                  m_held.begin() + static_cast<std::ptrdiff_t>(m_next));
            m_next += count;
            bytes = bytes.subspan(count);
        }
    }

    /// True when the file held what was written, and no more.
    [[nodiscard]] bool isSame() { return m_isSame && m_next == m_held.size() && !readMore(); }

private:
    static constexpr std::size_t kPieceSize = 64 * 1024;

    bool readMore()
    {
        m_held.resize(kPieceSize);
        m_held.resize(std::fread(m_held.data(), 1, m_held.size(), m_file));
        m_next = 0;
        return !m_held.empty();
    }

    std::FILE* m_file;
    eBytes m_held;
    std::size_t m_next = 0;
    bool m_isSame = true;
};

}  // namespace

eFileHandle openForReading(const wxString& path)
{
    return eFileHandle(wxFileExists(path) ? wxFopen(path, "rb") : nullptr);
}

std::int64_t fileSize(std::FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    const std::int64_t size = std::ftell(file);
    std::rewind(file);
    return std::max<std::int64_t>(size, 0);
}

std::optional<eFileStamp> fileStamp(const wxString& path)
{
    struct stat status {};
    if (::stat(path.fn_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return eFileStamp{.device = status.st_dev,
                      .inode = status.st_ino,
                      .size = status.st_size,
                      .modifiedNs = status.st_mtim.tv_sec * kNsPerSecond + status.st_mtim.tv_nsec,
                      .changedNs = status.st_ctim.tv_sec * kNsPerSecond + status.st_ctim.tv_nsec};
}

std::optional<eBytes> tryReadWholeFile(const wxString& path)
{
    const eFileHandle file = openForReading(path);
    if (!file)
        return std::nullopt;
    eBytes bytes(fileSize(file.get()));
    if (!bytes.empty())
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

eBytes readWholeFile(const wxString& path)
{
    std::optional<eBytes> bytes = tryReadWholeFile(path);
    if (!bytes)
        showWarning(kCouldNotOpen, path);
    return std::move(bytes).value_or(eBytes());
}

int readWholeFile(const wxString& path, std::span<std::uint8_t> buffer)
{
    const eFileHandle file = openForReading(path);
    if (!file) {
        showError(formatText(kCouldNotOpen, path));
        return -1;
    }
    const auto size = static_cast<std::size_t>(fileSize(file.get()));
    if (size > buffer.size()) {
        showError(formatText("File '%s' too big (size: %zu, max: %zu).", path, size, buffer.size()));
        return -1;
    }
    if (size > 0 && std::fread(buffer.data(), 1, size, file.get()) != size) {
        showError(formatText("File '%s' could not be read.", path));
        return -1;
    }
    return static_cast<int>(size);
}

bool fileHolds(const wxString& path, eByteSpan data)
{
    const eFileHandle file = openForReading(path);
    if (!file || fileSize(file.get()) != std::ssize(data))
        return false;
    eFileComparison comparison(file.get());
    comparison.write(data);
    return comparison.isSame();
}

bool fileHolds(const wxString& path, const eFileMaker& make)
{
    const eFileHandle file = openForReading(path);
    if (!file)
        return false;
    eFileComparison comparison(file.get());
    make(comparison);
    return comparison.isSame();
}

bool tryWriteWholeFile(const wxString& path, eByteSpan data)
{
    return tryWriteWholeFile(path, [data](eByteSink& sink) { sink.write(data); });
}

bool tryWriteWholeFile(const wxString& path, const eFileMaker& make)
{
    if (fileHolds(path, make))
        return true;
    eOutputFile file(path);
    if (!file.ok())
        return false;
    make(file);
    return file.commit();
}

bool writeWholeFile(const wxString& path, eByteSpan data)
{
    std::optional<eOutputFile> file(std::in_place, path);
    if (!file->ok()) {
        showError(formatText("File '%s' could not be created.", path));
        return false;
    }
    file->write(data);
    const bool saved = file->commit();
    // Its temporary file goes before the box, which may stay a long while, or until the program is killed.
    file.reset();
    if (!saved)
        showSaveError(path);
    return saved;
}

void showSaveError(const wxString& path)
{
    showError(formatText("File '%s' could not be saved.", path));
}

std::optional<wxString> moveAsideUnreadFile(const wxString& path)
{
    const wxString folder = wxPathOnly(path);
    const wxString name = wxFileNameFromPath(path) + ".unread";
    wxString unique = name;
    for (int number = 2; wxFileName::Exists(joinPath(folder, unique)); ++number)
        unique = wxString(name) << ' ' << number;
    if (wxRename(path, joinPath(folder, unique)) != 0)
        return std::nullopt;
    return unique;
}

bool setAsideUnreadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return true;
    const std::optional<wxString> kept = moveAsideUnreadFile(path);
    if (!kept) {
        showSaveError(path);
        return false;
    }
    showWarning("File '%s' could not be read and is being replaced. It has been kept as '%s'.", path, *kept);
    return true;
}

wxString lowerExtension(const wxString& path)
{
    return path.Mid(extensionDot(path) + 1).Lower();
}

wxString replaceExtension(const wxString& path, const wxString& extension)
{
    return path.Left(extensionDot(path)) + "." + extension;
}

wxString absolutePath(const wxString& path, const wxString& base)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, base);
    return name.GetFullPath();
}

eArray<wxString> listFiles(const wxString& folder)
{
    return listEntries(folder, std::filesystem::file_type::regular);
}

eArray<wxString> listSubFolders(const wxString& folder)
{
    return listEntries(folder, std::filesystem::file_type::directory);
}
