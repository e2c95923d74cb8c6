// The maths under the real log readers, which rebuild the registry and move samples between slots as they load.

#include "Engine/Formats/AfterLoad.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Store/LogStore.h"
#include "MathsFixture.h"
#include "Support/Logs/SimulatedLog.h"

namespace {

class eMathSteps : public eAfterLoadSteps {
public:
    eMathSteps() : m_previous(setAfterLoadSteps(this)) {}
    ~eMathSteps() override { setAfterLoadSteps(m_previous); }

    void recomputeMaths(int startTick, int endTick, bool append, eProgress* progress) override
    {
        theMathManager.recomputeAll(startTick, endTick, append, progress);
    }

private:
    eAfterLoadSteps* m_previous;
};

void loadDragRun(const eSimulation& simulation, bool append)
{
    wxString error;
    const eSimulatedRun run = writeSimulatedLog(sandbox().path(append ? "second.vdxlog" : "first.vdxlog"), simulation);
    ASSERT_TRUE(openLogFile(run.path, error, append)) << error;
}

using DeviceLogs = MathsFixture;

TEST_F(DeviceLogs, EveryDefaultAliasFindsItsChannelAndFormulasCoverEachLog)
{
    eMathSteps steps;
    defineChannel("double", "'@RPM' * 2", 500);
    loadDragRun({.type = eProjectType::Drag}, false);
    loadDragRun({.type = eProjectType::Drag, .seed = 2, .auxiliaryChannels = true}, true);

    for (const eAlias& alias : theAliasManager.aliases())
        EXPECT_EQ(eChannelReader(alias.resolved).hasData(), !alias.isFree()) << alias.name;
    ASSERT_EQ(theLogStore.fileCount(), 2);
    for (const eLoadedLogFile& log : theLogStore.loadedFiles) {
        for (int tick = log.span.startTick; tick < log.span.endTick; tick += 7)
            ASSERT_EQ(physicalValueAt("math.double", tick), 2 * physicalValueAt("ecu.rpm", tick)) << tick;
    }
}

}  // namespace
