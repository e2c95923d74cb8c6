// Leaves a record of a crash that a user can send in.
#pragma once

#include <wx/string.h>

/// "crash.log" in the user's folder. Reports are appended.
[[nodiscard]] wxString crashReportPath();

/// From now on a fatal signal writes `applicationName`, the signal and a backtrace to standard error and to the
/// report file, and then takes its usual course.
void installCrashReporter(const wxString& applicationName);
