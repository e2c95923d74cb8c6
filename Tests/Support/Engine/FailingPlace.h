// Places where a file cannot be written, for the tests of every writer's failures.
#pragma once

#include <array>
#include <map>
#include <string>

#include <wx/string.h>

enum class eWriteFailure { MissingFolder, ReadOnlyFolder, ReadOnlyFile, FullDisk, NameTakenByFolder };

inline constexpr std::array kWriteFailures{eWriteFailure::MissingFolder, eWriteFailure::ReadOnlyFolder,
                                           eWriteFailure::ReadOnlyFile, eWriteFailure::FullDisk,
                                           eWriteFailure::NameTakenByFolder};

[[nodiscard]] const char* nameOf(eWriteFailure failure);

/// A folder named "TRACEMILL", so that a home at `home()` makes it the user folder, in which a file cannot be
/// written in one of five ways: its folder is missing and cannot be made (it would lie in /proc), the folder is
/// mounted read-only, the file itself is write-protected in a folder that can be written, the disk is full (a small
/// tmpfs), or a folder holds the file's name. Until `breakFor` the folder is an ordinary one, except the missing one,
/// so that the files before can be written. The mounts lie in this process's own mount namespace and go with the
/// place, or with the process should it die.
class eFailingPlace {
public:
    /// `root` is a new folder in the sandbox. A full disk holds `diskSize` bytes ("64k", "16m").
    eFailingPlace(eWriteFailure failure, const wxString& root, const char* diskSize = "64k");
    ~eFailingPlace();
    eFailingPlace(const eFailingPlace&) = delete;
    eFailingPlace& operator=(const eFailingPlace&) = delete;

    /// False where the failure needs mounts and this process may not make them (it is not root), or where a
    /// write-protected file would not stop this process (root may write any file whose disk lets it mark the file
    /// immutable, which stops root too).
    [[nodiscard]] static bool isPossible(eWriteFailure failure);

    [[nodiscard]] wxString home() const { return m_root; }
    [[nodiscard]] wxString folder() const;
    [[nodiscard]] wxString file(const wxString& name) const;

    /// Writes a file of the given content in the folder while it can still be written.
    void plant(const wxString& name, const std::string& content) const;

    /// From now on the file `name` cannot be written.
    void breakFor(const wxString& name);

    /// Every file in the folder and below with its size and a digest of its content, and every folder as its name
    /// with a "/".
    [[nodiscard]] std::map<std::string, std::string> contents() const;

private:
    eWriteFailure m_failure;
    wxString m_root;
    bool m_mounted = false;
    std::string m_protected;  ///< the file made immutable, which must be freed before the sandbox can go
};
