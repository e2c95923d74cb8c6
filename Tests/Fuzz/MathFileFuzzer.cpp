// Any bytes as a maths file: read, merged, computed, reported on and written again.

#include "Engine/Maths/MathDefinitions.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathSetup.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/Store/LogStore.h"
#include "Engine/TreeGroups/TreeGroupSetup.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"

#include <cstdlib>

#include <wx/init.h>

namespace {

struct eMathFileWorld {
    eMathFileWorld()
    {
        installTreeGroups();
        declareChannels({{.name = "ecu.rpm"}});
        addTestLog(600);
        fillChannel("ecu.rpm", 25, {0, 3000, 100});
    }

    wxInitializer toolkit;
    eSandbox sandbox;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const eMathFileWorld world;
    const std::optional<eMathDefinitions> definitions = definitionsFromXml(parseXml({data, size}).get());
    if (!definitions)
        return 0;

    resetMaths();
    theLogStore.editBookmarks().clear();
    mergeDefinitions(*definitions);
    theReportManager.runAll(false);

    const eBytes saved = xmlToBytes(*definitionsToXml(currentDefinitions()));
    if (!definitionsFromXml(parseXml(saved).get()))
        std::abort();
    return 0;
}
