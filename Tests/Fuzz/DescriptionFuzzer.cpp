// Any bytes as a device description and as a colour file.

#include "Engine/Channels/LogMap.h"
#include "Support/Sandbox.h"

#include <cmath>
#include <cstdlib>

#include <wx/init.h>

namespace {

/// Whatever a lookup finds must carry that key and convert to its neighbours by finite factors.
void checkUnits()
{
    for (const eQuantity& quantity : theUnitRegistry.quantities()) {
        for (const eUnit& unit : quantity.units) {
            const eUnitId id = theUnitRegistry.findUnit(unit.xmlName);
            if (id == kUnitNotFound || id.quantity == kNoQuantity)
                continue;
            double factor = 0.0;
            double offset = 0.0;
            if (theUnitRegistry.unitXmlName(id) != unit.xmlName ||
                !theUnitRegistry.conversionFactors(factor, offset, id, {id.quantity, 0}) || !std::isfinite(factor))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox world;
    world.user.warnings.clear();
    const wxString path = world.write("log.xml", eByteSpan(data, size));
    try {
        theLogMap.preParseXMLFile(path);
        theLogMap.finishLoading();
    } catch (const eFatalError&) {
        return 0;
    }
    theLogMap.parseColourBehaviourXML(path);
    if (theLogMap.channelCount() != kChannelSlotCount)
        std::abort();
    checkUnits();
    return 0;
}
