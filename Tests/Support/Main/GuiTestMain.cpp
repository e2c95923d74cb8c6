#include "Support/Engine/TestRunner.h"
#include "Support/Gui/ResetGui.h"
#include "Support/Gui/Windows.h"
#include "UI/Theme/NativeWindow.h"

#include <gmock/gmock.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>

// The leak sanitizer asks for this by name. The font library keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions()  // NOLINT
{
    return "leak:libfontconfig";
}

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

    // Tests turn the loop by hand, with pumpEvents and waitUntil.
    wxGUIEventLoop loop;
    const wxEventLoopActivator activator(&loop);
    watchDialogs();
    return runTests(resetGui, destroyAllWindows);
}
