#include "Engine/Base/Notifier.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

eUserNotifier* theInstalledNotifier = nullptr;

constexpr long kErrorStyle = wxOK | wxICON_ERROR | wxCENTRE;

int gatheringDepth = 0;
std::vector<wxString> waitingErrors;  ///< each once, in the order told

/// The text with the errors that wait above it, which then wait no longer.
wxString afterWaitingErrors(const wxString& text)
{
    wxString whole;
    for (const wxString& error : std::exchange(waitingErrors, {}))
        whole << (whole.empty() ? "" : "\n") << error;
    if (whole.empty() || text.empty())
        return whole + text;
    return whole + "\n\n" + text;
}

void printLine(const wxString& text)
{
    std::fflush(stdout);  // keeps the order when both streams go to one place
    std::fprintf(stderr, text.EndsWith("\n") ? "%s" : "%s\n", toUtf8(text).c_str());
}

}  // namespace

int eUserNotifier::messageBox(const wxString& text, const wxString& /*caption*/, long style)
{
    printLine(text);
    return cautiousAnswer(style);
}

void eUserNotifier::fatalError(const wxString& text)
{
    printLine(text);
}

std::unique_ptr<eProgress> eUserNotifier::beginProgress(const wxString& /*title*/, const wxString& /*message*/,
                                                        int /*maximum*/, bool /*canCancel*/)
{
    return std::make_unique<eProgress>();
}

int eUserNotifier::cautiousAnswer(long style)
{
    return style & wxCANCEL ? wxCANCEL : style & wxNO ? wxNO : wxOK;
}

eUserNotifier& theNotifier()
{
    static eUserNotifier standardError;
    return theInstalledNotifier ? *theInstalledNotifier : standardError;
}

eUserNotifier* setNotifier(eUserNotifier* notifier)
{
    return std::exchange(theInstalledNotifier, notifier);
}

int showMessageBox(const wxString& text, long style)
{
    return theNotifier().messageBox(afterWaitingErrors(text), theAppCaption, style);
}

void showError(const wxString& text)
{
    if (gatheringDepth == 0)
        showMessageBox(text, kErrorStyle);
    else if (std::ranges::find(waitingErrors, text) == waitingErrors.end())
        waitingErrors.push_back(text);
}

void showErrorNow(const wxString& text)
{
    showMessageBox(text, kErrorStyle);
}

eGatheredErrors::eGatheredErrors()
{
    ++gatheringDepth;
}

eGatheredErrors::~eGatheredErrors()
{
    if (--gatheringDepth == 0 && !waitingErrors.empty())
        showMessageBox({}, kErrorStyle);
}

void showWarningText(const wxString& text)
{
    writeToTraceFile("WARNING: " + text);
    theNotifier().messageBox(text, kWarningCaption, wxOK | wxCENTRE);
}

void showFatalError(const wxString& text)
{
    theNotifier().fatalError("FATAL ERROR\n" + text + "\n\nDownload latest software from your Quintrel supplier");
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
