// Files that are replaced together: all of them, or none.
#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/OutputFile.h"

#include <functional>
#include <memory>
#include <vector>

/// Writes a batch of files of one folder, each to a temporary file beside the one that it replaces, and only once all
/// of them are whole puts them in place, in the order given: the last is the one that makes the others count, as a
/// project's own file does. A failure before that leaves every file as it was, and no temporary file behind. Before
/// the first rename a list of the renames is put in the folder; a process killed while it renames leaves that list,
/// and the next save into the folder, or the project opened there, does the renames that are left
/// (`removeAbandonedTemporaryFiles`), so that the folder holds the whole batch or none of it. Tells the user nothing.
class eFileBatch {
public:
    eFileBatch();
    ~eFileBatch();
    eFileBatch(const eFileBatch&) = delete;
    eFileBatch& operator=(const eFileBatch&) = delete;

    /// Writes the file's new bytes beside it now, unless it holds them already (as `holds` tells, else byte for byte).
    /// False when they could not be written whole.
    [[nodiscard]] bool write(const wxString& path, const eFileMaker& make, const std::function<bool()>& holds = {});
    [[nodiscard]] bool write(const wxString& path, eByteSpan bytes);

    /// The file goes when the batch is put in place.
    void remove(const wxString& path);

    /// Puts the new files in place and removes those to go. False when that failed; `failedFile` tells which file
    /// failed: one of the batch, or the list of renames.
    [[nodiscard]] bool commit();

    [[nodiscard]] const wxString& failedFile() const { return m_failed; }

private:
    struct Step {
        wxString path;
        std::unique_ptr<eOutputFile> file;  ///< none where the file is removed
    };

    bool writeRenameList();

    std::vector<Step> m_steps;
    int m_listLock = -1;  ///< held on the list of renames while they are done
    std::string m_list;
    wxString m_failed;
};

/// Called before each step of putting a batch in place, with the number of steps done, and once after the last: a test
/// stops the process there. None by default.
void setFileBatchStepHook(std::function<void(int done)> hook);
