#include "Platform/Memory.h"
#include "Support/Sandbox.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    serveLargeBlocksFromTheSystem();  // as the program does
    const wxInitializer toolkit;
    const eSandbox sandbox;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
