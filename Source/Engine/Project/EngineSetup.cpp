#include "Engine/Project/EngineSetup.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/AfterLoad.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/SatelliteTracksManager.h"
#include "Engine/Laps/SectionEndsSetup.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/MathSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Store/LogStore.h"
#include "Engine/TreeGroups/TreeGroupSetup.h"
#include "Engine/Video/VideoFileSet.h"

namespace {

class eEngineSteps : public eAfterLoadSteps {
public:
    [[nodiscard]] bool hasMathChannels() const override { return !theMathManager.channels().empty(); }

    void resolveAliases() override { theAliasManager.resolveAll(); }

    void detectLaps(int startTick, int endTick) override { detectLapsForDesktop(startTick, endTick); }

    void recomputeMaths(int startTick, int endTick, bool append, eProgress* progress) override
    {
        theMathManager.recomputeAll(startTick, endTick, append, progress);
    }

    void refreshCameraChannels() override { theVideoFiles.refreshChannels(); }
    void fileSpanAdded(int startTick, bool append) override { theLapTable.appendFile(startTick, append); }
    void matchCircuit(int startTick) override { theSatelliteTracksManager.findAndSetTrack(startTick); }
};

}  // namespace

void installAfterLoadSteps()
{
    static eEngineSteps steps;
    setAfterLoadSteps(&steps);
}

void startEngine()
{
    if (theLogStore.fileCount() > 0)
        unloadLogs();
    resetMaths();
    installMaths();
    installTreeGroups();
    installSectionEnds();
    installAfterLoadSteps();
    theSatelliteTracksManager.init();
    theLogMap.loadProjectDef();
    loadLogChannelsConfig();
    openMathFile(defaultMathPath());
}
