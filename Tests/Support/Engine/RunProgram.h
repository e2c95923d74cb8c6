// Runs another program to its end.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

struct eProgramResult {
    int exitCode = -1;  ///< 128 or more after a signal
    std::string output;
    std::string errors;
};

/// The first word names the program. It starts in the sandbox's folder, without a display and in the C locale.
[[nodiscard]] eProgramResult runProgram(const std::vector<wxString>& words);

/// The built program, with these arguments.
[[nodiscard]] eProgramResult runTracemill(std::vector<wxString> arguments);
