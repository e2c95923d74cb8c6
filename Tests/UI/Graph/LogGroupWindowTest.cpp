#include "UI/Graph/LogGroupWindow.h"

#include "Engine/Base/Text.h"
#include "Engine/Store/LogStore.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/TestLaps.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/LogGroupList.h"
#include "UI/Panes/ChildrenManager.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class LogGroupWindow : public testing::Test {
protected:
    static void loadLog()
    {
        declareChannels({{.name = "Elements.boost", .unit = "bar", .divider = 100},
                         {.name = "Elements.flags", .type = "u8", .items = {"fan", "pump"}, .isBitfield = true},
                         {.name = "ecu.rpm"},
                         {.name = "Elements.mode", .type = "u8", .items = {"Off", "Idle"}}});
        addTestLog(1500);
        fillChannel("Elements.boost", 1, {1.25, 0.5});
        fillChannel("Elements.flags", 1, {5, 2});
        fillChannel("Elements.mode", 1, {1, 9});
        theLogStore.setCursor(0);
        theBroadcast.send(eChange::ChannelReferences);
        pumpEvents();
    }

    void open(const wxString& name)
    {
        registerPaneKind("ChannelsInspector", [name](wxWindow* parent) { return new eLogGroupWindow(parent, name); });
        list = findChildren<eLogGroupList>(host.add("ChannelsInspector")).at(0);
    }

    std::vector<std::string> column(int index) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(toUtf8(list->GetItemText(row, index)));
        return texts;
    }

    wxPoint middleOf(int row) const
    {
        wxRect rect;
        list->GetItemRect(row, rect);
        return {rect.x + 40, rect.y + rect.height / 2};
    }

    ePaneHost host{{700, 300}};
    eLogGroupList* list = nullptr;
};

}  // namespace

TEST_F(LogGroupWindow, ListsTheVariablesOfALaterLogAndFollowsTheCursor)
{
    open(eLogGroupWindow::kInspectorName);
    EXPECT_EQ(list->GetItemCount(), 0);
    loadLog();
    EXPECT_THAT(column(0), ElementsAre("boost", "flags", "flags fan", "flags pump", "mode"));
    EXPECT_THAT(column(1), ElementsAre("1.25", "0x05", "1", "0", "Idle (1)"));
    EXPECT_EQ(column(2).at(0), "bar");
    saveScreenshot(host.frame(), "variables-inspector");

    theLogStore.setCursor(500);
    host.beat();
    EXPECT_THAT(column(1), ElementsAre("0.50", "0x02", "0", "1", "Invalid (9)"));
    addTestLog(10000, "next.vdxlog");
    theLogStore.clearCursor();
    host.beat();
    EXPECT_THAT(column(1), testing::Each("  ?"));
}

TEST_F(LogGroupWindow, ReadsTheBaseLapInAComparisonAndFollowsAChangeOfTheAxis)
{
    addTwoLapLog();
    compareTwoLaps(eXAxisMode::Distance);
    theChildrenManager.customGroupChannels[0] = {eChannelRef::fromName("ecu.rpm")};
    auto& graphLog = host.add<eGraphLogWindow>("GraphLog");
    open("Custom 1");

    graphLog.setCursorPosition(5000);
    host.beat();
    EXPECT_THAT(column(1), ElementsAre("600"));

    // The cursor keeps its number, which now means 10 s into the lap.
    graphLog.perform(eKEY_GRAPH_LOG_TOGGLE_DISTANCE);
    host.beat();
    EXPECT_THAT(column(1), ElementsAre("200"));
}

TEST_F(LogGroupWindow, ABitRowAddsItsWholeChannelToACustomGroupAndOnceToTheGraphLog)
{
    loadLog();
    const eChannelId flags = testChannelId("Elements.flags");
    const eGraphTab& tab = theChildrenManager.addGraphList(std::make_unique<eGraphTab>("Tab 1"));
    host.add<eGraphLogWindow>("GraphLog");
    open(eLogGroupWindow::kInspectorName);

    chooseFromContextMenu(*list, middleOf(3), "Down Right Down Return");
    EXPECT_TRUE(waitUntil([] { return !theChildrenManager.customGroupChannels[1].empty(); }));
    EXPECT_THAT(theChildrenManager.customGroupChannels[1], ElementsAre(eChannelRef::fromId(flags)));

    pressKeys("Insert Insert");
    ASSERT_EQ(tab.graphCount(), 1);
    EXPECT_TRUE(tab.containsChannel(flags));
}

TEST_F(LogGroupWindow, ARightClickBelowTheRowsOpensNoMenu)
{
    open(eLogGroupWindow::kInspectorName);
    loadLog();
    chooseFromContextMenu(*list, {40, list->GetClientSize().y - 5}, "Down Return");
    pumpEvents();
    EXPECT_THAT(theChildrenManager.customGroupChannels[0], testing::IsEmpty());
}

TEST_F(LogGroupWindow, ACustomGroupIsReorderedAndShortened)
{
    loadLog();
    std::vector<eChannelRef>& group = theChildrenManager.customGroupChannels[2];
    group = {eChannelRef::fromName("ecu.rpm"), eChannelRef::fromName("gone"), eChannelRef::fromName("Elements.mode")};
    open("Custom 3");
    EXPECT_TRUE(list->row(1).isDeleted());

    clickAt(*list, middleOf(0));
    pressKeys("alt+Up alt+Down alt+Down alt+Down");
    chooseFromContextMenu(*list, middleOf(0), "Down Down Return");
    EXPECT_TRUE(waitUntil([&] { return group.size() == 2; }));
    EXPECT_THAT(column(0), ElementsAre("mode", "rpm"));
    EXPECT_EQ(createLogGroupPane(&host.frame(), "Custom 4"), nullptr);
}

TEST_F(LogGroupWindow, StoresColumnWidthsWithoutTheTextScale)
{
    useTextScale(192);
    const auto& pane = host.add<eLogGroupWindow>("ChannelsInspector", {{"cw.name", "150"}});
    EXPECT_EQ(findChildren<eLogGroupList>(pane).at(0)->GetColumnWidth(0), 300);
    EXPECT_EQ(pane.currentSettings(), ePaneSettings({{"cw.name", "150"}, {"cw.value", "100"}, {"cw.unit", "50"}}));
}
