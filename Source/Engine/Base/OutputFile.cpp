#include "Engine/Base/OutputFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;
constexpr std::string_view kTemporaryPrefix = ".tracemill-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string temporaryName(int attempt)
{
    return std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(attempt) +
           std::string(kTemporarySuffix);
}

std::string renameListNameOf(pid_t writer)
{
    return std::string(kTemporaryPrefix) + std::to_string(writer) + "-renames" + std::string(kTemporarySuffix);
}

/// So that renames in the folder outlast a loss of power in the order in which they were made.
void syncFolder(const fs::path& folder)
{
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

/// The writer's process id in the name of a temporary file, or none for any other name.
std::optional<pid_t> writerOf(std::string_view name)
{
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-')
        return std::nullopt;
    return pid;
}

/// A process that no longer runs holds no lock either; a process of another machine or container may seem gone
/// by its id alone, but it still holds the lock of the file it writes.
bool isAbandoned(const fs::path& file, pid_t writer)
{
    if (writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH)
        return false;
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const bool unlocked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    close(descriptor);
    return unlocked;
}

/// A plain name of a file in the folder, which no list of renames may lead out of.
bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

/// Does the renames of a killed process's list that it had not done, and removes the list. A step whose temporary
/// file has gone was done; the list is checked whole before any step, and one that is not ours is left alone.
void finishRenames(const fs::path& list, pid_t writer)
{
    constexpr std::uintmax_t kLongestList = 64 * 1024;
    std::error_code error;
    if (fs::file_size(list, error) > kLongestList || error)
        return;
    std::string held;
    if (const eFileHandle file{std::fopen(list.c_str(), "rbe")}) {
        held.resize(kLongestList);
        held.resize(std::fread(held.data(), 1, held.size(), file.get()));
    }
    std::vector<std::pair<std::string, std::string>> steps;
    for (std::string_view rest = held; !rest.empty();) {
        const std::size_t first = rest.find('\0');
        const std::size_t second = first == std::string_view::npos ? first : rest.find('\0', first + 1);
        if (second == std::string_view::npos)
            return;
        const std::string_view temporary = rest.substr(0, first);
        const std::string_view target = rest.substr(first + 1, second - first - 1);
        if ((!temporary.empty() && (writerOf(temporary) != writer || !isPlainName(temporary))) || !isPlainName(target))
            return;
        steps.emplace_back(temporary, target);
        rest.remove_prefix(second + 1);
    }
    const fs::path folder = list.parent_path();
    for (const auto& [temporary, target] : steps) {
        if (temporary.empty())
            fs::remove(folder / target, error);
        else if (fs::is_regular_file(fs::symlink_status(folder / temporary, error)))
            fs::rename(folder / temporary, folder / target, error);
    }
    syncFolder(folder);
    fs::remove(list, error);
}

void removeAbandonedIn(const fs::path& folder)
{
    std::error_code error;
    // A killed batch is finished before its temporary files could go with the others.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        const std::optional<pid_t> writer = writerOf(name);
        if (writer && name == renameListNameOf(*writer) &&
            entry->symlink_status(error).type() == fs::file_type::regular && isAbandoned(entry->path(), *writer))
            finishRenames(entry->path(), *writer);
    }
    error.clear();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::optional<pid_t> writer = writerOf(entry->path().filename().native());
        const fs::file_type type = entry->symlink_status(error).type();
        if (writer && (type == fs::file_type::regular || type == fs::file_type::directory) &&
            isAbandoned(entry->path(), *writer))
            fs::remove_all(entry->path(), error);
    }
}

/// A link stays a link: the file that it points to is the one replaced, or made where it points to none yet.
fs::path followLinks(const fs::path& path)
{
    constexpr int kLongestChain = 40;
    std::error_code error;
    fs::path target = path;
    for (int link = 0; link < kLongestChain && fs::is_symlink(fs::symlink_status(target, error)); ++link) {
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            break;
        target = target.parent_path() / next;  // an absolute `next` replaces the folder
    }
    // A file that is not there yet lies where its folder's links lead too, as the others of its batch do.
    const fs::path resolved = fs::weakly_canonical(target, error);
    return error ? target : resolved;
}

}  // namespace

eOutputFile::eOutputFile(const wxString& path) : m_target(followLinks(path.fn_str().data()))
{
    std::error_code error;
    const fs::file_status existing = fs::status(m_target, error);
    // A rename would replace a write-protected file or a device as readily as any other.
    const bool replaces = fs::exists(existing);
    if (path.empty() || (replaces && (!fs::is_regular_file(existing) || access(m_target.c_str(), W_OK) != 0)))
        return;

    const fs::path folder = fs::path(m_target).parent_path();
    removeAbandonedIn(folder.empty() ? fs::path(".") : folder);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path temporary = fs::path(m_target).replace_filename(temporaryName(attempt));
        m_file.reset(std::fopen(temporary.c_str(), "wbxe"));
        if (m_file)
            m_temporary = temporary;
        if (m_file || errno != EEXIST)
            break;
    }
    if (m_file)
        flock(fileno(m_file.get()), LOCK_EX | LOCK_NB);
    if (m_file && replaces)
        fs::permissions(m_temporary, existing.permissions(), error);
}

eOutputFile::~eOutputFile()
{
    m_file.reset();
    if (!m_temporary.empty())
        std::remove(m_temporary.c_str());
}

void eOutputFile::write(eByteSpan bytes)
{
    if (m_file && !m_finished && !bytes.empty() &&
        std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size())
        m_file.reset();
}

bool eOutputFile::finish()
{
    if (m_finished || !m_file)
        return m_file != nullptr;
    m_finished = true;
    if (std::fflush(m_file.get()) != 0 || fsync(fileno(m_file.get())) != 0)
        m_file.reset();
    return m_file != nullptr;
}

bool eOutputFile::commit()
{
    if (!finish())
        return false;
    const bool closed = std::fclose(m_file.release()) == 0;
    if (!closed || std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return false;
    m_temporary.clear();
    return true;
}

eStagingFolder::eStagingFolder(const wxString& parent)
{
    const fs::path folder = parent.fn_str().data();
    removeAbandonedIn(folder);
    for (int attempt = 0; attempt < kNameAttempts && m_path.empty(); ++attempt) {
        const fs::path staged = folder / temporaryName(attempt);
        if (mkdir(staged.c_str(), 0777) == 0)
            m_path = staged;
        else if (errno != EEXIST)
            break;
    }
    if (!m_path.empty() && (m_lock = open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0)
        flock(m_lock, LOCK_EX | LOCK_NB);
}

eStagingFolder::~eStagingFolder()
{
    if (m_lock >= 0)
        close(m_lock);
}

wxString eStagingFolder::path() const
{
    return wxString(m_path.c_str(), *wxConvFileName);
}

void removeAbandonedTemporaryFiles(const wxString& folder)
{
    removeAbandonedIn(folder.fn_str().data());
}

std::string renameListName()
{
    return renameListNameOf(getpid());
}

void syncFolderOf(const std::string& file)
{
    syncFolder(fs::path(file).parent_path());
}
