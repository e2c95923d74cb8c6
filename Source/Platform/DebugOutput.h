// The developer's output: standard error, when the environment variable TRACEMILL_TRACE is set and not "0".
#pragma once

#include <string_view>

[[nodiscard]] bool debugOutputEnabled();

/// Allocates nothing, so it still works when memory has run out.
void writeDebugOutput(std::string_view text);
