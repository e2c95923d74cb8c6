#include "DesktopFixture.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Graph/GraphDisplay.h"
#include "Support/Engine/FileSizeLimit.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"

#include <random>

using testing::ElementsAre;

namespace {

const std::string kFullLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout version="2.1">
  <desktops>
    <desktop name="Übersicht" w="1200" h="700">
      <window type="GraphLog" w="300" p="1" s.name="first graph"/>
      <window type="Track" w="700" p="2" s.name="map" s.unknown="a &amp; b"/>
    </desktop>
    <desktop name="Engine" w="800" h="600" active="1">
      <window type="GraphLog" w="198" p="200" s.name="A"/>
      <window type="Histogram" w="298" p="300" s.name="B"/>
      <y-list w="496" p="500">
        <window type="Histogram" w="298" p="1" s.name="C"/>
        <window type="RunChart" w="298" p="1" s.name="D"/>
      </y-list>
    </desktop>
  </desktops>
  <graphLog lineWidth="3" markerStyle="2" commonAxis="0" drawGrid="0">
    <tab name="Driver">
      <group height="25.000">
        <axis unit="km/h" autoscale="0" min="-0.5" max="250">
          <graph id="ecu.speed"/>
          <graph id="not.logged"/>
        </axis>
        <axis unit="" autoscale="1">
          <graph id="ecu.gear"/>
        </axis>
      </group>
      <group height="75.000">
        <axis unit="" autoscale="1">
          <graph id="ecu.gear"/>
        </axis>
      </group>
    </tab>
    <tab name="Empty"/>
  </graphLog>
  <channelSimulator>
    <channel id="a" value="1,5"/>
  </channelSimulator>
  <customLogGroupWindows>
    <customLogGroupWindow/>
    <customLogGroupWindow>
      <item id="ecu.gear"/>
    </customLogGroupWindow>
    <customLogGroupWindow/>
  </customLogGroupWindows>
</layout>
)";

class LayoutFile : public DesktopFixture {
protected:
    LayoutFile() { declareChannels({{.name = "ecu.speed", .unit = "km/h"}, {.name = "ecu.gear"}}); }

    bool load(const std::string& text, bool showErrors = true)
    {
        return theChildrenManager.loadLayout(sandbox().write("in.tmlayout", text), showErrors);
    }

    void loadSections(const std::string& sections) { ASSERT_TRUE(load("<any>" + sections + "</any>")); }

    std::string saved()
    {
        EXPECT_TRUE(theChildrenManager.saveLayout(path));
        return fileContent(path);
    }

    wxString path = sandbox().path("out.tmlayout");
};

/// One of: a quoted value replaced, a line dropped, a line repeated elsewhere, a byte changed.
void mutate(std::string& text, std::mt19937& random)
{
    static const std::vector<std::string> values = {
        "", "0", "-1", "2147483647", "-2147483648", "99999999999", "nan", "inf", "1e308", "0,5", "GraphLog", "@x", "1"};
    const auto lineAt = [&](std::size_t place) {
        const std::size_t start = text.rfind('\n', place) + 1;
        return std::pair(start, text.find('\n', start) + 1 - start);
    };
    const std::size_t place = random() % text.size();
    const auto [start, length] = lineAt(place);
    const unsigned kind = random() % 10;
    if (const std::size_t value = text.find("=\"", place); kind < 7 && value != std::string::npos)
        text.replace(value + 2, text.find('"', value + 2) - value - 2, values[random() % values.size()]);
    else if (kind == 7)
        text.erase(start, length);
    else if (kind == 8)
        text.insert(lineAt(random() % text.size()).first, text.substr(start, length));
    else
        text[place] = static_cast<char>(random());
}

}  // namespace

TEST_F(LayoutFile, ComesBackByteForByteWhateverTheLocale)
{
    setDecimalSeparator(',');
    ASSERT_TRUE(load(kFullLayout));
    EXPECT_EQ(currentShape(), "x(A B y(C D))");
    EXPECT_EQ(activePaneName(), "A");
    EXPECT_EQ(tabs.activeTabIndex(), 1);
    EXPECT_EQ(tabs.tab(0).name(), fromUtf8("Übersicht"));
    EXPECT_EQ(grid.desktop(0).firstPane(), grid.desktop(1).firstPane());
    EXPECT_EQ(theChildrenManager.graphLists[0]->graphs[0].channelAt(0)->ref.id, testChannelId("ecu.speed"));
    EXPECT_EQ(theChildrenManager.customGroupChannels[1].at(0).id, testChannelId("ecu.gear"));

    desktops.enterFullSizeMode();
    EXPECT_EQ(saved(), kFullLayout);
}

TEST_F(LayoutFile, AFileHoldsTheLayoutWhateverSizesTheScreenGaveItsDesktopsAndPanes)
{
    ASSERT_TRUE(load(kFullLayout));
    const std::string held = saved();
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = held;
        const std::size_t place = text.find(from);
        EXPECT_NE(place, std::string::npos) << from;
        return place == std::string::npos ? text : text.replace(place, from.size(), to);
    };
    const struct {
        std::string file;
        bool holds;
    } cases[] = {
        {held, true},
        {changed(R"(w="1200" h="700")", R"(w="1366" h="768")"), true},
        {changed(R"(w="496" p="500")", R"(w="317" p="500")"), true},
        {changed(R"(w="496" p="500")", R"(w="496" p="501")"), false},
        {changed(R"(height="25.000")", R"(height="26.000")"), false},
        {changed(R"(s.name="map")", R"(s.name="maps")"), false},
        {changed(R"(lineWidth="3")", R"(lineWidth="2")"), false},
        // A value that holds the text of a view's attribute is the user's, and so is what follows it.
        {changed(R"(s.name="map")", R"(s.name="ma s.zoom=" s.x="p")"), false},
        // A long value of the view is compared in time and stack that follow it; one that makes the file many times
        // the layout's length makes it another layout.
        {changed(R"(s.name="map")", R"(s.name="map" s.zoom=")" + std::string(300'000, '1') + '"'), true},
        {changed(R"(s.name="map")", R"(s.name="map" s.zoom=")" + std::string(2'000'000, '1') + '"'), false},
    };
    const wxString file = sandbox().path("held.tmlayout");
    for (const auto& [text, holds] : cases) {
        sandbox().write("held.tmlayout", text);
        EXPECT_EQ(theChildrenManager.layoutFileHolds(file), holds) << text;
    }
    EXPECT_FALSE(theChildrenManager.layoutFileHolds(sandbox().path("missing.tmlayout")));
}

TEST_F(LayoutFile, SavesWhatTheUserBuiltAndReplacesItOnLoading)
{
    const wxWeakRef<wxWindow> oldPane = &addTestPane("A");
    addTestPane("B", wxDOWN).name = "changed";
    theChildrenManager.addGraphList(std::make_unique<eGraphTab>("Tab"));
    for (int graph = 0; graph < 3; ++graph)
        theChildrenManager.graphLists[0]->appendGraphWithChannel(testChannelId("ecu.speed"));
    const eTestPane& side = showSidePanel();

    const std::string first = saved();
    ASSERT_TRUE(load(first));
    EXPECT_EQ(currentShape(), "x(y(A changed))");
    EXPECT_FALSE(oldPane);
    EXPECT_TRUE(theChildrenManager.isLive(&side));
    EXPECT_EQ(saved(), first);
}

TEST_F(LayoutFile, ACorruptFileIsReportedAndChangesNothing)
{
    ASSERT_TRUE(load(kFullLayout));
    const std::vector<eContainerPane*> panes = grid.collectAllPanes();
    EXPECT_FALSE(load(kFullLayout.substr(0, 900)));
    EXPECT_FALSE(load("<layout><graphLog lineWidth='5'/></layout>"));
    EXPECT_FALSE(load("", false));

    const std::string name = toUtf8(sandbox().path("in.tmlayout"));
    EXPECT_THAT(sandbox().user.messages, ElementsAre("Failed to load desktops template '" + name + "'.",
                                                     "Desktops template '" + name + "' is corrupted."));
    EXPECT_EQ(grid.collectAllPanes(), panes);
    EXPECT_EQ(saved(), kFullLayout);
}

TEST_F(LayoutFile, AFailedWriteLeavesTheOldFile)
{
    const std::string before = saved();
    ASSERT_TRUE(load(kFullLayout));
    {
        const eFileSizeLimit limit(100);
        EXPECT_FALSE(theChildrenManager.saveLayout(path));
    }
    EXPECT_EQ(fileContent(path), before);
}

TEST_F(LayoutFile, AbsentSectionsGiveOneDesktopAndOneTabAndKeepOptionsAndGroups)
{
    ASSERT_TRUE(load(kFullLayout));
    loadSections("<desktops/>");
    ASSERT_EQ(tabs.tabCount(), 1);
    EXPECT_EQ(grid.currentDesktop()->name, "Desktop 1");
    ASSERT_EQ(theChildrenManager.graphLists.size(), 1U);
    EXPECT_EQ(theChildrenManager.graphLists[0]->name, "Tab 1");
    EXPECT_EQ(theGraphDisplay.lineWidth, 3);
    EXPECT_EQ(theChildrenManager.customGroupChannels[1].size(), 1U);
    EXPECT_TRUE(theChildrenManager.channelSimulatorValues.empty());
}

TEST_F(LayoutFile, TidiesTheTree)
{
    loadSections(R"(<desktops><desktop active="1"/><desktop active="1">
        <window type="GraphLog" s.name="A"/><window type="GraphLog" s.name="second"/>
        <y-list p="7"><x-list><window type="Histogram" p="3" s.name="B"/></x-list></y-list>
        <x-list><window type="Unknown"/></x-list><y-list/>
        <window type="Histogram" s.name="B"/></desktop></desktops>)");
    EXPECT_EQ(tabs.activeTabIndex(), 1);
    EXPECT_EQ(grid.currentDesktop()->name, "Unnamed");
    EXPECT_EQ(currentShape(), "x(A B B)");
    EXPECT_EQ(grid.currentDesktop()->children[1]->proportion, 7);
    EXPECT_EQ(grid.collectAllPanes().size(), 3U);
}

TEST_F(LayoutFile, ChecksNumbersAndSkipsWhatNamesNoChannel)
{
    loadSections(R"(<desktops/><graphLog lineWidth="99" markerStyle="3"><tab>
        <graph id="ecu.gear" height="25,0"/><graph height="50"/>
        <group height="nan"><graph id="ecu.gear"/><graph id="ecu.speed"/></group>
        <group height="0"><axis unit="km/h" min="2" max="inf"><graph id="ecu.speed"/><graph/></axis></group>
        <group><axis><graph/></axis></group></tab></graphLog>
        <channelSimulator><channel id="a"/><channel id="b" value="1"/><channel id="b" value="2"/></channelSimulator>
        <customLogGroupWindows><customLogGroupWindow><item id="3abc"/><item id="rpm2"/></customLogGroupWindow>
        </customLogGroupWindows>)");
    EXPECT_EQ(theGraphDisplay, (eGraphDisplay{6, eMarkerStyle::Line, true, false}));

    const std::vector<eGraph>& graphs = theChildrenManager.graphLists.at(0)->graphs;
    ASSERT_EQ(graphs.size(), 3U);
    EXPECT_NEAR(graphs[0].height, 0.25 / 1.26, 1e-9);
    EXPECT_NEAR(graphs[2].height, 0.01 / 1.26, 1e-9);
    EXPECT_EQ(graphs[1].axes.size(), 2U);
    const eGraphAxis& axis = graphs[2].axes.at(0);
    EXPECT_EQ(axis.channelCount(), 1);
    EXPECT_FALSE(axis.autoscale);
    EXPECT_EQ(axis.min, 2);
    EXPECT_EQ(axis.max, eGraphAxis::kAutomaticMax);

    EXPECT_EQ(theChildrenManager.channelSimulatorValues, (std::map<wxString, wxString>{{"b", "2"}}));
    EXPECT_THAT(theChildrenManager.customGroupChannels[0], ElementsAre(testing::Field(&eChannelRef::name, "rpm2")));
}

TEST_F(LayoutFile, AMutatedFileIsRefusedWholeOrGivesAUsableLayout)
{
    constexpr int kRounds = 300;
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        std::string text = kFullLayout;
        for (int count = 0; count <= round % 6; ++count)
            mutate(text, random);
        SCOPED_TRACE(text);

        const std::string before = saved();
        if (!load(text, false)) {
            EXPECT_EQ(saved(), before);
            continue;
        }
        ++accepted;
        ASSERT_NE(grid.currentDesktop(), nullptr);
        EXPECT_EQ(tabs.tabCount(), std::ssize(grid.desktops()));
        for (const eContainerPane* pane : desktops.currentDesktopPanes())
            EXPECT_LE(pane->GetRect().GetRight(), grid.GetClientSize().x + kSashWidth);
        for (const auto& tab : theChildrenManager.graphLists) {
            for (const eGraph& graph : tab->graphs)
                EXPECT_TRUE(graph.height > 0 && graph.height < 1.001) << graph.height;
        }
        const std::string shape = currentShape();
        EXPECT_TRUE(load(saved()));
        EXPECT_EQ(currentShape(), shape);
        if (round % 20 == 0)
            pumpEvents();
    }
    EXPECT_GT(accepted, kRounds / 4);
    EXPECT_LT(accepted, kRounds);
}
