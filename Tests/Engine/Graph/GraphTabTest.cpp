#include "Engine/Graph/GraphTab.h"

#include "Engine/Graph/GraphChannelList.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

using testing::DoubleEq;
using testing::ElementsAre;

namespace {

/// "ab|c" is a graph of the channels a and b above one of c.
eGraphTab tabOf(const wxString& layout)
{
    eGraphTab tab;
    for (const wxString& names : splitString(layout, '|')) {
        eGraph graph;
        for (const wxUniChar name : names)
            graph.addChannelByName(name);
        tab.addGraph(graph);
    }
    tab.normalizeHeights();
    return tab;
}

std::string layoutOf(const eGraphTab& tab)
{
    eArray<wxString> graphs;
    for (const eGraph& graph : tab.graphs) {
        graphs.emplace_back();
        for (const eGraphChannel& channel : graph.allChannels())
            graphs.back() += channel.ref.name;
    }
    return toUtf8(joinStrings(graphs, "|"));
}

std::vector<double> heightsOf(const eGraphTab& tab)
{
    std::vector<double> heights;
    for (const eGraph& graph : tab.graphs)
        heights.push_back(graph.height);
    return heights;
}

TEST(GraphTab, EditsTheSelection)
{
    struct Case {
        const char* before;
        eGraphPosition anchor;
        eGraphPosition current;
        void (eGraphTab::*edit)();
        const char* after;
        eGraphPosition currentAfter;
    };
    const std::vector<Case> cases{
        {"ab|c|def", {1, 0}, {2, 1}, &eGraphTab::removeSelectedChannels, "ab|f", {1, 0}},
        {"ab|c", {1, 0}, {0, 0}, &eGraphTab::removeSelectedChannels, "", {0, 0}},
        {"ab|c", {1, 0}, {1, 0}, &eGraphTab::removeSelectedChannels, "ab", {0, 1}},
        {"a||c", {1, 0}, {1, 0}, &eGraphTab::removeSelectedChannels, "a|c", {1, 0}},
        {"ab|c|de", {1, 0}, {2, 0}, &eGraphTab::removeSelectedGraphs, "ab", {0, 0}},
        {"ab|c", {0, 1}, {1, 0}, &eGraphTab::groupSelection, "bc|a", {0, 0}},
        {"a|b|c", {1, 0}, {2, 0}, &eGraphTab::groupSelection, "a|bc", {1, 0}},
        {"ab|c", {0, 1}, {1, 0}, &eGraphTab::ungroupSelection, "b|c|a", {0, 0}},
        {"a|bc", {0, 0}, {1, 1}, &eGraphTab::moveCurrentGraphUp, "bc|a", {0, 1}},
        {"a|bc", {0, 0}, {0, 0}, &eGraphTab::moveCurrentGraphDown, "bc|a", {1, 0}},
        {"a|bc", {1, 0}, {1, 0}, &eGraphTab::moveCurrentGraphDown, "a|bc", {1, 0}},
        {"", {}, {}, &eGraphTab::groupSelection, "", {}},
        {"", {}, {}, &eGraphTab::removeSelectedGraphs, "", {}},
        {"|a", {}, {}, &eGraphTab::toggleHidden, "|a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " to " << c.after);
        eGraphTab tab = tabOf(c.before);
        tab.anchor = c.anchor;
        tab.current = c.current;
        (tab.*c.edit)();
        EXPECT_EQ(layoutOf(tab), c.after);
        EXPECT_EQ(tab.current, c.currentAfter);
        EXPECT_EQ(tab.anchor, c.currentAfter);
        tab.layoutGraphs(0, 1000, 1);
        EXPECT_TRUE(tab.graphs.empty() || tab.graphs.back().bottom == 1000);
    }
}

TEST(GraphTab, SelectionWalksAcrossGraphsAndStopsAtTheEnds)
{
    eGraphTab tab = tabOf("ab|c");
    tab.selectPrevious(false);
    tab.selectNext(false);
    tab.selectNext(true);
    tab.selectNext(true);
    EXPECT_EQ(tab.current, (eGraphPosition{1, 0}));
    EXPECT_TRUE(tab.isSelected(0, 1));
    EXPECT_FALSE(tab.isSelected(0, 0));
    tab.selectPrevious(false);
    EXPECT_EQ(tab.anchor, (eGraphPosition{0, 1}));
}

TEST(GraphTab, HandlesMoreChannelsThanAByteCounts)
{
    declareChannels({{"a"}});
    eGraphTab tab;
    tab.createGraph(std::vector<eChannelId>(300, testChannelId("a")), false);
    tab.ungroupSelection();
    EXPECT_EQ(tab.graphCount(), 300);
}

TEST(GraphTab, SharesOutItsHeight)
{
    eGraphTab tab = tabOf("a|b|c");
    tab.graphs[0].height = 0.5;
    tab.graphs[1].height = 0.3;
    tab.graphs[2].height = 0.2;
    EXPECT_EQ(tab.insertGraph({}, 0, false), 1);
    EXPECT_THAT(heightsOf(tab),
                ElementsAre(DoubleEq(0.375), DoubleEq(0.25), DoubleEq(0.225), testing::DoubleNear(0.15, 1e-9)));

    tab.layoutGraphs(10, 1000, 1.5);
    EXPECT_EQ(tab.graphs[0].axisAreaWidth, 67);
    EXPECT_EQ(tab.graphBoundaryAt(637), 1);
    EXPECT_EQ(tab.graphBoundaryAt(638), -1);
    EXPECT_EQ(tab.graphBoundaryAt(1010), -1);
    tab.resizeGraph(1, 700, 1000);
    tab.layoutGraphs(10, 1000, 1);
    EXPECT_EQ(tab.graphs[1].bottom, 700);
    EXPECT_EQ(tab.graphs[2].bottom, 860);

    for (eGraph& graph : tab.graphs)
        graph.height = 0;
    tab.normalizeHeights();
    EXPECT_THAT(heightsOf(tab), testing::Each(0.25));
}

class GraphUnits : public testing::Test {
protected:
    static void declare()
    {
        declareChannels({{.name = "a", .type = "u8", .unit = "km/h"},
                         {.name = "b", .unit = "m/s"},
                         {.name = "c", .unit = "km/h"},
                         {.name = "f", .items = {"x", "y"}, .isBitfield = true}});
    }
};

TEST_F(GraphUnits, ChannelsJoinTheAxisOfTheirUnit)
{
    declare();
    eGraphTab tab;
    tab.changeChannel(testChannelId("a"));
    tab.insertChannels(std::array{testChannelId("b"), testChannelId("c")});
    EXPECT_EQ(layoutOf(tab), "acb");

    tab.setCurrent(0, 2);
    EXPECT_EQ(tab.graphs[0].selectedAxis, 1);
    tab.toggleAutoscale();
    tab.toggleHidden();
    EXPECT_FALSE(tab.graphs[0].axes[1].autoscale);
    EXPECT_TRUE(tab.graphs[0].axes[1].channels[0].hidden);

    tab.changeChannel(testChannelId("a"));
    EXPECT_EQ(layoutOf(tab), "aca");
    EXPECT_EQ(tab.graphs[0].axes.size(), 1U);
    EXPECT_FALSE(tab.containsChannel(testChannelId("b")));
}

TEST_F(GraphUnits, LayoutReadBeforeTheLogFindsItsUnitsLater)
{
    eGraphTab tab = tabOf("a|abc|ab");
    tab.graphs[2].axes[0].autoscale = false;
    declare();
    for (eGraph& graph : tab.graphs)
        graph.resolveChannels();
    EXPECT_EQ(tab.graphs[0].axes[0].unitName, "km/h");
    EXPECT_EQ(tab.graphs[0].axes[0].max, 255);
    EXPECT_EQ(layoutOf(tab), "a|acb|ab");
    EXPECT_EQ(tab.graphs[2].axes.size(), 1U);
    tab.graphs[2].regroupAxes(true);
    EXPECT_EQ(tab.graphs[2].axes.size(), 2U);
}

TEST_F(GraphUnits, ListsItsChannelsForExports)
{
    declare();
    const eTestAliases aliases({{"@SPEED", testChannelId("a")}, {"@NOTHING"}});
    eGraphTab tab;
    for (const eChannelId id : {makeAliasId(0), testChannelId("f.y"), testChannelId("f"), makeAliasId(1), kNoChannel})
        tab.appendGraphWithChannel(id);
    const auto listed = [&](bool onlyWithData, bool keepAliases) {
        eChoiceItemList list;
        listGraphChannels(list, tab.graphs, onlyWithData, keepAliases);
        std::vector<wxString> names;
        for (const eChoiceItem& item : list)
            names.push_back(channelDisplayName(item.value));
        return names;
    };
    EXPECT_THAT(listed(false, false), ElementsAre("a", "f.y", "f", "f.x", "f.y"));
    addTestLog(100);
    fillChannel("a", 25, {1, 2});
    EXPECT_THAT(listed(true, true), ElementsAre("@SPEED"));
}

}  // namespace
