#include "Support/Engine/TestRunner.h"
#include "Support/Gui/ResetGui.h"
#include "Support/Gui/Windows.h"
#include "UI/Theme/NativeWindow.h"
#include "UI/Theme/WindowTools.h"

#include <gmock/gmock.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>

// The leak sanitizer asks for this by name. The font library keeps its caches until the process ends, and so do
// the video library, its plugins and the message bus that they talk to. GTK keeps some blocks of its own.
extern "C" const char* __lsan_default_suppressions()  // NOLINT
{
    return "leak:libfontconfig\nleak:libvlc\nleak:/vlc/plugins/"
           "\nleak:libdbus\nleak:libplacebo\nleak:g_malloc\nleak:g_realloc\n";
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The video library unloads its plugins when it is released, and the leak report could then name none of their
// frames. Keeping every library loaded to the end lets the report, and the suppressions above, see them.
extern "C" int dlclose(void*)  // NOLINT
{
    return 0;
}
#endif
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    useX11Backend();
    wxApp::SetInstance(new wxApp);
    const wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return 1;
    wxInitAllImageHandlers();
    wxTheApp->SetExitOnFrameDelete(false);
    sendIdleAndUpdateUIEventsOnlyWhereAsked();  // as the program does

    // Tests turn the loop by hand, with pumpEvents and waitUntil.
    wxGUIEventLoop loop;
    const wxEventLoopActivator activator(&loop);
    watchDialogs();
    return runTests(resetGui, destroyAllWindows);
}
