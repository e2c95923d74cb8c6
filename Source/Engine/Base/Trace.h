// The developer's trace. It goes to the trace file while one is open, else to the debug output
// (Platform/DebugOutput.h), and is never shown to the user. Callers end their lines themselves.
#pragma once

#include "Engine/Base/Bytes.h"

#include <wx/string.h>

/// Whether anything would receive a trace; lets a caller skip costly preparation.
[[nodiscard]] bool traceEnabled();

void writeTrace(const wxString& text);

/// Writes to the trace file only; nothing happens while none is open.
void writeToTraceFile(const wxString& text);

/// Type-checked printf formatting; "%s" takes any kind of string. Without arguments the text is taken as it is.
template <typename... Arguments>
[[nodiscard]] wxString formatText(const wxString& format, const Arguments&... arguments)
{
    if constexpr (sizeof...(arguments) == 0)
        return format;
    else
        return wxString::Format(format, arguments...);
}

template <typename... Arguments>
void debugTrace(const char* format, const Arguments&... arguments)
{
    if (traceEnabled())
        writeTrace(formatText(format, arguments...));
}

template <typename... Arguments>
void debugTraceW(const wxString& format, const Arguments&... arguments)
{
    if (traceEnabled())
        writeTrace(formatText(format, arguments...));
}

void writeTraceEverywhere(const wxString& text);

/// Like `debugTrace`, but reaches the debug output even while a trace file is open.
template <typename... Arguments>
void debugTraceA2W(const char* format, const Arguments&... arguments)
{
    if (traceEnabled())
        writeTraceEverywhere(formatText(format, arguments...));
}

/// Traces the bytes in hexadecimal, in groups of four.
void traceHexDump(eByteSpan bytes);

/// Closes any open trace file and, unless `path` is empty, starts a new one. A trace file that could not be written
/// whole, or one that could not be created, is a warning, and gives false.
bool openTraceFile(const wxString& path);

/// Sends the toolkit's log to the trace; left alone, it opens a message box for every failed read.
void routeToolkitLogToTrace();
