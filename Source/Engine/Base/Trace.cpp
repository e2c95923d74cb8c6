#include "Engine/Base/Trace.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Platform/DebugOutput.h"

#include <wx/crt.h>
#include <wx/log.h>

namespace {

eFileHandle theTraceFile;

class eTraceLog : public wxLog {
protected:
    void DoLogText(const wxString& text) override { debugTrace("%s\n", text); }
};

}  // namespace

bool traceEnabled()
{
    return theTraceFile || debugOutputEnabled();
}

void writeTrace(const wxString& text)
{
    if (theTraceFile)
        writeToTraceFile(text);
    else
        writeDebugOutput(toUtf8(text));
}

void writeToTraceFile(const wxString& text)
{
    if (theTraceFile)
        std::fputs(toUtf8(text).c_str(), theTraceFile.get());
}

void writeTraceEverywhere(const wxString& text)
{
    writeToTraceFile(text);
    writeDebugOutput(toUtf8(text));
}

void traceHexDump(eByteSpan bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        debugTrace(i % 4 == 3 ? "%02X    " : "%02X ", bytes[i]);
}

void openTraceFile(const wxString& path)
{
    theTraceFile.reset();
    if (path.empty())
        return;
    theTraceFile.reset(wxFopen(path, "w"));
    if (!theTraceFile)
        showWarning("ERROR: Could not create file '%s'.\n", path);
}

void routeToolkitLogToTrace()
{
    delete wxLog::SetActiveTarget(new eTraceLog);
}
