#include "Application/MyApp.h"

#include "Application/DesktopFiles.h"
#include "Application/ProcessSetup.h"
#include "Application/SplashScreen.h"
#include "Application/ZorFrame.h"
#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Trace.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Platform/DebugOutput.h"
#include "Platform/Encoding.h"
#include "Tools/LogTesterFrame.h"
#include "Tools/TestRunner.h"
#include "UI/Icons/Theme.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Project/LocationSelector.h"
#include "UI/Project/ProjectSelector.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Video/VideoLibrary.h"

#include <wx/image.h>

namespace {

/// False when the user cancels. A project that cannot be opened is reported, and the frame opens without one.
bool openFirstProject(ZorFrame& frame, const eCommandLine& commandLine)
{
    if (!commandLine.projectPath.empty()) {
        theProjectManager.loadProject(commandLine.projectPath);
        return true;
    }
    if (commandLine.archivePath.empty())
        return eProjectSelector(&frame).ShowModal() == wxID_OK;

    eLocationSelector location(&frame, defaultProjectsFolder(), "Imported Project");
    if (location.ShowModal() != wxID_OK)
        return false;
    theProjectManager.importArchive(commandLine.archivePath, location.projectFolder());
    return true;
}

void openLogTester()
{
    theLogStore.batchMode = true;
    (new eLogTesterFrame(wxString(theAppCaption) + " log tester"))->Show();
}

}  // namespace

bool MyApp::OnInit()
{
    routeToolkitLogToTrace();
    if (!debugOutputEnabled()) {
        GTKAllowDiagnosticsControl();
        GTKSuppressDiagnostics();
    }
    setWorkingFolderToProgram();
    wxInitAllImageHandlers();
    m_locale = std::make_unique<wxLocale>(wxLANGUAGE_DEFAULT);
    useUtf8();
    initTheme();
    sendIdleAndUpdateUIEventsOnlyWhereAsked();
    setNotifier(&m_notifier);
    m_listKeys.emplace();

    if (m_commandLine.logTester)
        openLogTester();
    else
        openMainFrame();
    return true;
}

void MyApp::openMainFrame()
{
    showStartUpSplash(initLibVlc);
    auto frame = std::make_unique<ZorFrame>(m_commandLine.developer);
    if (!openFirstProject(*frame, m_commandLine))
        return;
    if (!theProjectManager.isOpen())
        loadDesktops();
    SetTopWindow(frame.get());
    frame.release()->Show();
    theChildrenManager.reactivateActivePane();
}

int MyApp::OnRun()
{
    // There is no window when the user has declined to choose a project.
    return wxTopLevelWindows.empty() ? 0 : wxApp::OnRun();
}

bool MyApp::ProcessIdle()
{
    const bool needsMore = wxApp::ProcessIdle();
    theTestRunner.dispatchFromMainThread();
    return needsMore;
}

int MyApp::OnExit()
{
    theTestRunner.endTest();
    setNotifier(nullptr);
    m_listKeys.reset();
    return wxApp::OnExit();
}
