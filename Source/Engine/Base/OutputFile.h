// The one way to write a user's file.
#pragma once

#include "Engine/Base/Files.h"

#include <string>

/// Writes to a temporary file beside the target, and puts it in the target's place on `commit`. Until then, and
/// after any failure, an existing file stays as it was. Tells the user nothing. The temporary file's name holds the
/// writing process's id, and the file is locked while it is written: one that a killed process has left is removed
/// by the next save into its folder.
class eOutputFile : public eByteSink {
public:
    explicit eOutputFile(const wxString& path);
    ~eOutputFile() override;
    eOutputFile(const eOutputFile&) = delete;
    eOutputFile& operator=(const eOutputFile&) = delete;

    /// False when the file could not be created or a write has failed. Further writes are then ignored.
    [[nodiscard]] bool ok() const { return m_file != nullptr; }

    using eByteSink::write;
    void write(eByteSpan bytes) override;

    /// Flushes to the disk, where the temporary file then holds every byte written; it stays open and locked. True
    /// when that succeeded. Further writes are ignored.
    [[nodiscard]] bool finish();

    /// Finishes and renames; true when the target now holds every byte written.
    [[nodiscard]] bool commit();

    /// The file that `commit` replaces, with links followed, and the temporary file beside it (empty once renamed or
    /// when there is none).
    [[nodiscard]] const std::string& target() const { return m_target; }
    [[nodiscard]] const std::string& temporary() const { return m_temporary; }

private:
    std::string m_target;
    std::string m_temporary;  ///< empty when there is nothing to remove
    eFileHandle m_file;
    bool m_finished = false;
};

/// A new hidden folder in `parent`, for work that is put in its place whole by renaming the folder. Like the temporary
/// file of `eOutputFile`, its name holds the process's id and it is locked while it lives: one that a killed process
/// has left is removed, with all it holds, by the next staging or save into `parent`. A folder that was not renamed
/// away stays, for the caller to remove.
class eStagingFolder {
public:
    explicit eStagingFolder(const wxString& parent);
    ~eStagingFolder();
    eStagingFolder(const eStagingFolder&) = delete;
    eStagingFolder& operator=(const eStagingFolder&) = delete;

    /// Empty when the folder could not be made.
    [[nodiscard]] wxString path() const;

private:
    std::string m_path;
    int m_lock = -1;
};

/// Removes the temporary files of `eOutputFile` and the folders of `eStagingFolder` that processes which no longer
/// run have left in the folder. Those of a process that runs, this one's among them, stay. Where such a process left
/// a whole list of renames (`renameListName`), it was killed while it put a batch of files in place: the renames that
/// it did not do are done first, so that the folder holds the whole batch.
void removeAbandonedTemporaryFiles(const wxString& folder);

/// The name, in its folder, of this process's list of the renames that put a batch of files in place (`eFileBatch`).
/// The list holds, for each step, the name of a temporary file of this process and that of the file it replaces,
/// each ended by a zero byte; an empty temporary name removes the file. All the names are of the list's own folder.
[[nodiscard]] std::string renameListName();

/// Syncs the folder that holds the file, so that renames in it outlast a loss of power.
void syncFolderOf(const std::string& file);
