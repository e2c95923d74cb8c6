#include "Engine/Maths/MathSetup.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/DefinitionGroups.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/Store/LogStore.h"

namespace {

class eManagedAliases : public eAliasLookup {
public:
    int findAlias(const wxString& name) const override { return theAliasManager.findAliasIgnoringCase(name); }
    wxString aliasName(int index) const override { return theAliasManager.aliasName(index); }
    eChannelId resolvedChannel(int index) const override { return theAliasManager.resolvedChannel(index); }
};

}  // namespace

void installMaths()
{
    static const eManagedAliases aliases;
    setAliasLookup(&aliases);
    setMathChannelSource(&theMathManager);
}

void resetMaths()
{
    for (const eMathChannel& channel : theMathManager.channels()) {
        theLogStore.removeChannelData(channel.id);
        theLogMap.freeSlot(channel.id);
    }
    theMathManager = {};
    theAliasManager = {};
    theReportManager = {};
    theDefinitionGroups().clear();
}
