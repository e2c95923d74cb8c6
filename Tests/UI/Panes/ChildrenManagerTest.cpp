#include "DesktopFixture.h"
#include "Engine/Store/AlarmList.h"
#include "Support/TestChannels.h"
#include "UI/Panes/Heartbeat.h"

#include <wx/evtloop.h>

#include <chrono>

namespace {

using testing::ElementsAre;

using Heartbeat = DesktopFixture;

TEST_F(Heartbeat, ReachesTheGraphLogAlwaysAndOtherPanesOnViewEveryThirdCycle)
{
    eTestPane& graph = addTestPane("G", wxRIGHT, "GraphLog");
    eTestPane& slow = addTestPane("A");
    int labelUpdates = 0;
    theChildrenManager.showAlarmLabels = [&](const eAlarmLabels&) { ++labelUpdates; };
    graph.duringTick = [] { theChildrenManager.onTimer(); };
    const auto countBeat = [&] {
        labelUpdates = graph.ticks = slow.ticks = 0;
        host.beat();
        return std::vector{labelUpdates, graph.ticks, slow.ticks};
    };
    EXPECT_THAT(countBeat(), ElementsAre(3, 3, 1));
    addDesktop();
    tabs.duplicateTab(tabs.tab(0));
    tabs.selectTab(2);
    EXPECT_THAT(countBeat(), ElementsAre(3, 3, 0));
    theChildrenManager.showAlarmLabels = {};
}

TEST_F(Heartbeat, RunsByItselfWithoutIdleProcessingAndDropsBeatsThatFallDueDuringOne)
{
    eTestPane& graph = addTestPane("G", wxRIGHT, "GraphLog");
    graph.ticks = 0;
    EXPECT_TRUE(waitUntil([&] { return graph.ticks > 0; }));

    // The toolkit's idle processing visits every window; beats that change nothing must not ask for it.
    int idlePasses = 0;
    const auto countIdle = [&](wxIdleEvent& event) {
        ++idlePasses;
        event.Skip();
    };
    wxTheApp->Bind(wxEVT_IDLE, countIdle);
    constexpr int kBeats = 20;
    int beats = 0;
    wxGUIEventLoop loop;
    {
        const eHeartbeat heartbeat([&] {
            if (++beats == kBeats)
                loop.Exit();
        });
        loop.Run();
    }
    wxTheApp->Unbind(wxEVT_IDLE, countIdle);
    EXPECT_EQ(beats, kBeats);
    EXPECT_LT(idlePasses, kBeats / 4);

    // A beat that runs an event loop for several periods is not entered again from it.
    beats = 0;
    {
        const eHeartbeat heartbeat([&] {
            if (++beats > 1)
                return;
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(5 * eHeartbeat::kPeriodMs);
            while (std::chrono::steady_clock::now() < end) {
                pumpEvents();
                wxMilliSleep(2);
            }
        });
        EXPECT_TRUE(waitUntil([&] { return beats > 0; }));
        EXPECT_EQ(beats, 1);
    }
}

TEST(ChildrenManager, GraphTabsKeepTheirOrder)
{
    eChildrenManager& manager = theChildrenManager;
    eGraphTab& a = manager.addGraphList(std::make_unique<eGraphTab>("a"));
    eGraphTab& c = manager.addGraphList(std::make_unique<eGraphTab>("c"));
    eGraphTab& b = manager.insertGraphList(std::make_unique<eGraphTab>("b"), 1);
    manager.moveGraphListUp(a);
    manager.moveGraphListDown(c);
    manager.moveGraphListDown(a);
    manager.moveGraphListUp(c);
    const std::unique_ptr<eGraphTab> removed = manager.removeGraphList(b);
    manager.moveGraphListUp(*removed);
    EXPECT_THAT(manager.graphLists, ElementsAre(testing::Pointer(&c), testing::Pointer(&a)));
}

TEST(ChildrenManager, KeptReferencesBindWhenTheirChannelArrives)
{
    eGraph& graph = theChildrenManager.addGraphList(std::make_unique<eGraphTab>()).graphs.emplace_back();
    graph.addChannelByName("rpm");
    theChildrenManager.customGroupChannels[2].push_back(eChannelRef::fromName("rpm"));

    declareChannels({{"rpm"}});
    theBroadcast.send(eChange::ChannelReferences);
    EXPECT_TRUE(graph.containsChannel(testChannelId("rpm")));
    EXPECT_EQ(theChildrenManager.customGroupChannels[2][0].id, testChannelId("rpm"));
}

}  // namespace
