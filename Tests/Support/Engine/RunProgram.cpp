#include "Support/Engine/RunProgram.h"

#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include <cstdlib>

#include <sys/wait.h>

namespace {

wxString quoted(wxString word)
{
    word.Replace("'", R"('\'')");
    return " '" + word + "'";
}

}  // namespace

eProgramResult runProgram(const std::vector<wxString>& words)
{
    const wxString output = sandbox().path("home/stdout");
    const wxString errors = sandbox().path("home/stderr");
    wxString command = "cd" + quoted(sandbox().path()) + " && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C";
    for (const wxString& word : words)
        command += quoted(word);
    const int status = std::system(toUtf8(command + " >" + quoted(output) + " 2>" + quoted(errors)).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), fileContent(output), fileContent(errors)};
}

eProgramResult runTracemill(std::vector<wxString> arguments)
{
    arguments.insert(arguments.begin(), joinPath(builtProgramFolder(), "tracemill"));
    return runProgram(arguments);
}
