#include "Support/Sandbox.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Platform/Encoding.h"
#include "Platform/Paths.h"
#include "Support/ResetEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <wx/filefn.h>
#include <wx/utils.h>

namespace {

eSandbox* theSandbox = nullptr;

}  // namespace

eSandbox::eSandbox() : m_previousNotifier(setNotifier(&user))
{
    useUtf8();
    routeToolkitLogToTrace();

    std::string folder = std::filesystem::temp_directory_path() / "tracemill-test-XXXXXX";
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("No temporary folder could be made.");
    m_folder = fromUtf8(folder);
    ensureFolder(path("home"));
    wxSetEnv("HOME", path("home"));
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        wxUnsetEnv(variable);
    setDataPath(builtProgramFolder());

    theSandbox = this;
    resetEngine();
}

eSandbox::~eSandbox()
{
    theSandbox = nullptr;
    setNotifier(m_previousNotifier);
    std::error_code error;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
    std::filesystem::remove_all(toUtf8(m_folder), error);
}

eSandbox& eSandbox::current()
{
    return *theSandbox;
}

wxString eSandbox::path(std::string_view name) const
{
    return joinPath(m_folder, fromUtf8(name));
}

wxString eSandbox::write(std::string_view name, eByteSpan content) const
{
    wxString file = path(name);
    ensureFolder(wxPathOnly(file));
    std::ofstream(toUtf8(file), std::ios::binary) << asText(content);
    return file;
}

wxString builtProgramFolder()
{
    const std::filesystem::path tests = toUtf8(programFolder());
    return fromUtf8((tests / TRACEMILL_BIN_DIR).lexically_normal().native());
}

std::string fileContent(const wxString& path)
{
    return std::string(asText(tryReadWholeFile(path).value_or(eBytes())));
}
