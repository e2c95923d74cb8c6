#include "DesktopFixture.h"
#include "Engine/Store/AlarmList.h"
#include "Support/TestChannels.h"
#include "UI/Panes/Heartbeat.h"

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

TEST_F(Heartbeat, RunsByItselfAndMissedBeatsAreDropped)
{
    eTestPane& graph = addTestPane("G", wxRIGHT, "GraphLog");
    graph.ticks = 0;
    EXPECT_TRUE(waitUntil([&] { return graph.ticks > 0; }));

    int beats = 0;
    eHeartbeat heartbeat([&] { ++beats; });
    heartbeat.Stop();
    for (int i = 0; i < 10; ++i)
        heartbeat.Notify();
    EXPECT_TRUE(waitUntil([&] { return beats > 0; }));
    pumpEvents();
    EXPECT_EQ(beats, 1);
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
