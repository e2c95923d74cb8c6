#include "Engine/Base/FileBatch.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <wx/filefn.h>

namespace {

namespace fs = std::filesystem;

std::function<void(int)>& stepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

void reachStep(int done)
{
    if (stepHook())
        stepHook()(done);
}

fs::path nativePath(const wxString& path)
{
    return fs::path(path.fn_str().data());
}

/// Where a file to remove lies, with the folder's links followed as the targets of `eOutputFile` have theirs.
fs::path resolvedFolderOf(const wxString& path)
{
    std::error_code error;
    const fs::path folder = nativePath(path).parent_path();
    const fs::path resolved = fs::weakly_canonical(folder.empty() ? fs::path(".") : folder, error);
    return error ? folder : resolved;
}

}  // namespace

eFileBatch::eFileBatch() = default;

eFileBatch::~eFileBatch()
{
    if (m_listLock >= 0)
        close(m_listLock);
    if (!m_list.empty())
        std::remove(m_list.c_str());
}

bool eFileBatch::write(const wxString& path, const eFileMaker& make, const std::function<bool()>& holds)
{
    if (holds ? holds() : fileHolds(path, make))
        return true;
    auto file = std::make_unique<eOutputFile>(path);
    if (file->ok())
        make(*file);
    if (!file->finish())
        return false;
    m_steps.push_back({.path = path, .file = std::move(file)});
    return true;
}

bool eFileBatch::write(const wxString& path, eByteSpan bytes)
{
    return write(path, [bytes](eByteSink& sink) { sink.write(bytes); });
}

void eFileBatch::remove(const wxString& path)
{
    if (wxFileExists(path))
        m_steps.push_back({.path = path, .file = nullptr});
}

bool eFileBatch::writeRenameList()
{
    const Step& last = m_steps.back();
    const fs::path folder = last.file ? fs::path(last.file->target()).parent_path() : resolvedFolderOf(last.path);
    std::string steps;
    for (const Step& step : m_steps) {
        const fs::path target =
            step.file ? fs::path(step.file->target()) : resolvedFolderOf(step.path) / nativePath(step.path).filename();
        // A file that a link puts in another folder is renamed all the same, but the list cannot finish it.
        if (target.parent_path() != folder)
            continue;
        if (step.file)
            steps += fs::path(step.file->temporary()).filename().native();
        steps += '\0';
        steps += target.filename().native();
        steps += '\0';
    }
    const std::string list = (folder / renameListName()).native();
    eOutputFile file(wxString(list.c_str(), *wxConvFileName));
    file.write(asBytes(steps));
    if (!file.commit()) {
        // The files of the batch are whole: what failed is the list.
        m_failed = wxString(list.c_str(), *wxConvFileName);
        return false;
    }
    m_list = list;
    m_listLock = open(list.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_listLock >= 0)
        flock(m_listLock, LOCK_EX | LOCK_NB);
    syncFolderOf(list);
    return true;
}

bool eFileBatch::commit()
{
    if (m_steps.empty())
        return true;
    // One rename needs no list: it is done or not.
    if (m_steps.size() > 1 && !writeRenameList())
        return false;
    for (std::size_t done = 0; done < m_steps.size() && m_failed.empty(); ++done) {
        reachStep(static_cast<int>(done));
        Step& step = m_steps[done];
        if (step.file ? !step.file->commit() : wxRemove(step.path) != 0 && wxFileExists(step.path))
            m_failed = step.path;
    }
    if (m_failed.empty())
        reachStep(static_cast<int>(m_steps.size()));
    // After a failure too the list goes at once: a later save of this process would be undone by it.
    if (!m_list.empty()) {
        std::remove(m_list.c_str());
        syncFolderOf(m_list);
        m_list.clear();
    }
    return m_failed.empty();
}

void setFileBatchStepHook(std::function<void(int done)> hook)
{
    stepHook() = std::move(hook);
}
