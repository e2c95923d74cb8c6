#include "Engine/Base/OutputFile.h"

#include <cerrno>
#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;

/// A link stays a link: the file that it points to is the one replaced.
fs::path followLinks(const fs::path& path)
{
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target;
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

    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = ".tracemill-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const fs::path temporary = fs::path(m_target).replace_filename(name);
        m_file.reset(std::fopen(temporary.c_str(), "wbx"));
        if (m_file)
            m_temporary = temporary;
        if (m_file || errno != EEXIST)
            break;
    }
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
    if (m_file && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size())
        m_file.reset();
}

bool eOutputFile::commit()
{
    if (!m_file)
        return false;
    const bool flushed = std::fflush(m_file.get()) == 0 && fsync(fileno(m_file.get())) == 0;
    const bool closed = std::fclose(m_file.release()) == 0;
    if (!flushed || !closed || std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return false;
    m_temporary.clear();
    return true;
}
