#include "Platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

bool debugOutputEnabled()
{
    const char* value = std::getenv("TRACEMILL_TRACE");
    return value && *value && std::string_view(value) != "0";
}

void writeDebugOutput(std::string_view text)
{
    if (debugOutputEnabled())
        std::fwrite(text.data(), 1, text.size(), stderr);
}
