#include "Application/ZorFrame.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/AlarmList.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/SimulatedLog.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/ChildrenManager.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <gmock/gmock.h>

namespace {

std::atomic<bool> theAllocationsCounted = false;
std::atomic<int> theAllocations = 0;

}  // namespace

// Counts what C++ code asks for, in this program only. Every form of new and delete that is not aligned is replaced,
// so that each block goes back the way it came.
void* operator new(std::size_t size)
{
    if (theAllocationsCounted)
        ++theAllocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return operator new(size, nothrow);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

namespace {

/// The beats that a desktop at rest is given, between two runs.
int allocationsOfBeats(int beats)
{
    theAllocations = 0;
    theAllocationsCounted = true;
    for (int beat = 0; beat < beats; ++beat)
        theChildrenManager.onTimer();
    theAllocationsCounted = false;
    return theAllocations;
}

}  // namespace

TEST(Heartbeat, AllocatesNothingWhileTheDesktopIsAtRest)
{
    const wxString project = writeJourneyProject(
        "<desktop name='Driver' active='1'><window type='Track' p='300'/><window type='GraphLog' p='400'/>"
        "<y-list p='300'><window type='ChannelReport'/><window type='SectionTimes'/><window type='BookmarkOverview'/>"
        "</y-list></desktop><desktop name='Analysis'><window type='Histogram'/><window type='RunChart'/></desktop>",
        {"a.vdxlog"},
        "<tab name='Engine'><group height='50'><axis unit='rpm'><graph id='ecu.rpm'/></axis>"
        "<axis unit='km/h'><graph id='ecu.speed'/></axis></group>"
        "<group height='50'><axis unit=''><graph id='ecu.gear'/><graph id='ecu.state'/></axis></group></tab>");
    writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 2});
    const wxWeakRef<ZorFrame> frame = new ZorFrame(false);
    ASSERT_TRUE(theProjectManager.loadProject(project));
    eLogChannel& fuel = *theLogMap.findChannel("ecu.fuelUsed");
    fuel.alarmEnabled = true;
    fuel.alarmValue = 0.1F;
    theAlarmList.updateAlarmChannelsList();
    showAndWait(*frame);
    pumpEvents();
    // A selection, so that the tool bar and the legends show their longest texts.
    ASSERT_TRUE(theGraphLogWindow);
    theGraphLogWindow->setCursorPosition(9000);
    theGraphLogWindow->perform(eKEY_GRAPH_LOG_MOVE_RIGHT_BIG_SELECTION);
    ASSERT_TRUE(theGraphLogWindow->selection());
    eGraphContainer& canvas = theGraphLogWindow->canvas();
    ASSERT_TRUE(canvas.activeDrawer());
    const auto graphLogPainted = [&] {
        return !canvas.painter().needsRepaint(canvas.activeDrawer()->tab(), canvas.view());
    };

    // The first beats build what the load has changed.
    allocationsOfBeats(10);
    pumpEvents();
    ASSERT_TRUE(waitUntil(graphLogPainted));
    EXPECT_EQ(allocationsOfBeats(30), 0);
    // The graph log compared its whole picture on each beat, and found nothing to paint.
    EXPECT_TRUE(graphLogPainted());
    EXPECT_THAT(theAlarmList.updateAlarmLabels().texts, testing::ElementsAre(" ecu.fuelUsed "));
    frame->Destroy();
}
