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

    /// Flushes to the disk and renames; true when the target now holds every byte written.
    [[nodiscard]] bool commit();

private:
    std::string m_target;
    std::string m_temporary;  ///< empty when there is nothing to remove
    eFileHandle m_file;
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
/// run have left in the folder. Those of a process that runs, this one's among them, stay.
void removeAbandonedTemporaryFiles(const wxString& folder);
