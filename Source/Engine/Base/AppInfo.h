// The program's name and version.
#pragma once

/// The caption of every message box and progress dialog.
inline constexpr const char* theAppCaption = "Quintrel TRACEMILL";

[[nodiscard]] const char* appVersion();
