#include "Support/Engine/FailingPlace.h"

#include "Engine/Base/Text.h"
#include "Platform/Paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kMissingRoot = "/proc/tracemill-missing";

/// Mounts made here stay out of every other process's sight, and go when this process ends however it ends.
bool haveOwnMountNamespace()
{
    static const bool own =
        geteuid() == 0 && unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

/// Sets or clears the flag that stops every write to the file, root's too.
bool setImmutable(const std::string& path, bool immutable)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return false;
    int flags = 0;
    bool set = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    close(file);
    return set;
}

/// Whether a small disk lets root mark a file immutable, asked once of a disk of its own.
bool canMakeImmutableFiles()
{
    static const bool can = [] {
        char folder[] = "/tmp/tracemill-immutable-XXXXXX";
        if (!haveOwnMountNamespace() || !mkdtemp(folder))
            return false;
        bool made = false;
        if (mount("tmpfs", folder, "tmpfs", 0, "size=64k") == 0) {
            const std::string probe = std::string(folder) + "/probe";
            std::fclose(std::fopen(probe.c_str(), "wb"));
            made = setImmutable(probe, true) && setImmutable(probe, false);
            umount2(folder, MNT_DETACH);
        }
        rmdir(folder);
        return made;
    }();
    return can;
}

/// Root writes a file whatever its mode: only the immutable flag stops it, which wants a disk that has it.
bool protectingNeedsImmutable()
{
    return geteuid() == 0;
}

void fillDisk(const fs::path& folder)
{
    std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    if (!filler)
        throw std::runtime_error("The full disk could not be filled.");
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    while (std::fwrite("f", 1, 1, filler) == 1) {
    }
    std::fclose(filler);
}

}  // namespace

const char* nameOf(eWriteFailure failure)
{
    constexpr std::array kNames{"a missing folder", "a read-only folder", "a read-only file", "a full disk",
                                "a name taken by a folder"};
    return kNames.at(static_cast<std::size_t>(failure));
}

bool eFailingPlace::isPossible(eWriteFailure failure)
{
    if (failure == eWriteFailure::ReadOnlyFile)
        return !protectingNeedsImmutable() || canMakeImmutableFiles();
    const bool needsMounts = failure == eWriteFailure::ReadOnlyFolder || failure == eWriteFailure::FullDisk;
    return !needsMounts || haveOwnMountNamespace();
}

eFailingPlace::eFailingPlace(eWriteFailure failure, const wxString& root, const char* diskSize)
    : m_failure(failure), m_root(failure == eWriteFailure::MissingFolder ? wxString(kMissingRoot) : root)
{
    if (!isPossible(failure))
        throw std::logic_error("This process cannot make the place.");
    if (failure == eWriteFailure::MissingFolder)
        return;
    ensureFolder(m_root);
    if (failure == eWriteFailure::FullDisk || (failure == eWriteFailure::ReadOnlyFile && protectingNeedsImmutable())) {
        const std::string options = std::string("size=") + diskSize;
        if (mount("tmpfs", toUtf8(m_root).c_str(), "tmpfs", 0, options.c_str()) != 0)
            throw std::runtime_error("The small disk could not be mounted.");
        m_mounted = true;
    }
    ensureFolder(folder());
}

eFailingPlace::~eFailingPlace()
{
    if (!m_protected.empty())
        setImmutable(m_protected, false);
    if (m_mounted)
        umount2(toUtf8(m_root).c_str(), MNT_DETACH);
}

wxString eFailingPlace::folder() const
{
    return joinPath(m_root, "TRACEMILL");
}

wxString eFailingPlace::file(const wxString& name) const
{
    return joinPath(folder(), name);
}

void eFailingPlace::plant(const wxString& name, const std::string& content) const
{
    if (m_failure != eWriteFailure::MissingFolder)
        std::ofstream(toUtf8(file(name)), std::ios::binary) << content;
}

void eFailingPlace::breakFor(const wxString& name)
{
    const std::string root = toUtf8(m_root);
    switch (m_failure) {
    case eWriteFailure::MissingFolder: break;
    case eWriteFailure::ReadOnlyFolder:
        if (mount(root.c_str(), root.c_str(), nullptr, MS_BIND, nullptr) != 0)
            throw std::runtime_error("The folder could not be bound.");
        m_mounted = true;
        if (mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            throw std::runtime_error("The folder could not be made read-only.");
        break;
    case eWriteFailure::ReadOnlyFile: {
        const std::string path = toUtf8(file(name));
        if (!fs::exists(path))
            plant(name, "");
        const bool protectedNow = protectingNeedsImmutable() ? setImmutable(path, true)
                                                             : chmod(path.c_str(), S_IRUSR | S_IRGRP | S_IROTH) == 0;
        if (!protectedNow)
            throw std::runtime_error("The file could not be write-protected.");
        if (protectingNeedsImmutable())
            m_protected = path;
        break;
    }
    case eWriteFailure::FullDisk: fillDisk(root); break;
    case eWriteFailure::NameTakenByFolder: {
        const fs::path taken = toUtf8(file(name));
        std::error_code error;
        fs::remove(taken, error);
        fs::create_directories(taken / "inside");
        break;
    }
    }
}

std::map<std::string, std::string> eFailingPlace::contents() const
{
    std::map<std::string, std::string> found;
    std::error_code error;
    const fs::path top = toUtf8(folder());
    for (fs::recursive_directory_iterator entry(top, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().lexically_relative(top).native();
        if (entry->is_directory())
            found[name + "/"];
        else {
            std::ifstream input(entry->path(), std::ios::binary);
            const std::string content(std::istreambuf_iterator<char>(input), {});
            found[name] =
                std::to_string(content.size()) + " bytes, digest " + std::to_string(std::hash<std::string>()(content));
        }
    }
    return found;
}
