// What every run of the program needs first, with or without windows.
#pragma once

/// Reports crashes under the name "Quintrel TRACEMILL 2025_5_1", with the version of the day.
void setupCrashReporter();

void setWorkingFolderToProgram();

/// The new-handler: traces the failure and lets the allocation fail.
[[noreturn]] void onOutOfMemory();
