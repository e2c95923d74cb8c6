#include "Engine/Base/Trace.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Platform/DebugOutput.h"

#include <wx/crt.h>
#include <wx/log.h>

namespace {

eFileHandle theTraceFile;
wxString theTracePath;  ///< the open trace file's, for the warning when it could not be written whole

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

bool openTraceFile(const wxString& path)
{
    // A full disk fails the writes without a word: only the stream's error and its closing tell.
    bool written = true;
    if (theTraceFile) {
        written = std::ferror(theTraceFile.get()) == 0;
        written = std::fclose(theTraceFile.release()) == 0 && written;
        if (!written)
            showWarning("ERROR: Could not write file '%s'.\n", theTracePath);
    }
    theTracePath = path;
    if (path.empty())
        return written;
    theTraceFile.reset(wxFopen(path, "w"));
    if (!theTraceFile)
        showWarning("ERROR: Could not create file '%s'.\n", path);
    return written && theTraceFile;
}

void routeToolkitLogToTrace()
{
    delete wxLog::SetActiveTarget(new eTraceLog);
}
