#include "Platform/Memory.h"
#include "Support/Sandbox.h"
#include "UI/Icons/Theme.h"
#include "UI/Theme/WindowTools.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    serveLargeBlocksFromTheSystem();  // as the program does
    wxApp::SetInstance(new wxApp);
    const wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return 1;
    wxInitAllImageHandlers();
    const eSandbox sandbox;
    initTheme();
    sendIdleAndUpdateUIEventsOnlyWhereAsked();  // as the program does
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
