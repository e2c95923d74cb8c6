#include "DesktopFixture.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Store/LogStore.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Theme/DarkMode.h"

#include <set>

#include <wx/scrolbar.h>
#include <wx/toolbar.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ContainerPane = DesktopFixture;

TEST_F(ContainerPane, ManyChangesGiveOneRebuild)
{
    eTestPane& pane = addTestPane("A");
    EXPECT_THAT(std::exchange(pane.rebuilds, {}), ElementsAre(eChangeSet::all()));

    for (const eChange change : {eChange::Laps, eChange::Bookmarks, eChange::Store, eChange::Laps})
        theBroadcast.send(change);
    pumpEvents();
    EXPECT_THAT(std::exchange(pane.rebuilds, {}), ElementsAre(eChangeSet{eChange::Laps, eChange::Store}));

    pane.setRebuildTriggers({eChange::Bookmarks});
    refreshAllViews();
    pumpEvents();
    EXPECT_THAT(pane.rebuilds, IsEmpty());
}

TEST_F(ContainerPane, AHiddenPaneLetsGoAtOnceAndRebuildsWhenShown)
{
    eTestPane& pane = addTestPane("A");
    addDesktop();
    pane.rebuilds.clear();
    theBroadcast.send(eChange::Store);
    theBroadcast.send(eChange::ChannelReferences);
    EXPECT_EQ(pane.readerDrops, 1);
    EXPECT_EQ(pane.resolves, 1);
    host.beat();
    pumpEvents();
    EXPECT_THAT(pane.rebuilds, IsEmpty());

    tabs.selectTab(0);
    EXPECT_EQ(pane.rebuilds.size(), 1U);
    tabs.selectTab(1);
    tabs.selectTab(0);
    EXPECT_EQ(pane.rebuilds.size(), 1U) << "a desktop switch alone computes nothing";
}

TEST_F(ContainerPane, NothingIsComputedOrPaintedDuringALoad)
{
    eTestPane& pane = addTestPane("A");
    {
        const auto progress = eGuiNotifier().beginProgress("Loading", "a.vdxlog", 100, false);
        pane.rebuilds.clear();
        pane.paints = pane.ticks = 0;
        theBroadcast.send(eChange::Store);
        pane.Refresh();
        host.beat();
        moveMouse(pane, {50, 100});
        EXPECT_THAT(pane.rebuilds, IsEmpty());
        EXPECT_EQ(pane.paints + pane.ticks, 0);
    }
    EXPECT_TRUE(waitUntil([&] { return pane.rebuilds.size() == 1 && pane.paints > 0; }));
}

TEST_F(ContainerPane, HearsOfTheCursorOnlyWhenItHasMoved)
{
    eTestPane& pane = addTestPane("A");
    host.beat();
    pane.cursorMoves = 0;
    host.beat();
    EXPECT_EQ(pane.cursorMoves, 0);
    theLogStore.cursorTick = 500;
    host.beat();
    host.beat();
    EXPECT_EQ(pane.cursorMoves, 1);
}

TEST_F(ContainerPane, AClickActivatesItAndTheFocusReturnsToWhereItWas)
{
    eTestPane& a = addTestPane("A");
    auto* field = new wxWindow(a.canvas, wxID_ANY, {0, 50}, {100, 50});
    eTestPane& b = addTestPane("B");
    clickAt(*field, {5, 5});
    EXPECT_EQ(activePaneName(), "A");
    clickAt(*b.canvas, {5, 5}, 2);
    EXPECT_EQ(activePaneName(), "B");

    // In quick succession, so that the focus events lag behind.
    for (eContainerPane* pane : {&a, &b, &a})
        theChildrenManager.setActivePane(pane);
    pumpEvents();
    EXPECT_EQ(activePaneName(), "A");
    EXPECT_TRUE(field->HasFocus());

    theChildrenManager.setActivePane(&b);
    field->Destroy();
    theChildrenManager.setActivePane(&a);
    EXPECT_TRUE(a.canvas->HasFocus());
}

TEST_F(ContainerPane, ToolsWorkAndFollowTheColourScheme)
{
    eTestPane& pane = addTestPane("A");
    addTestPane("B");
    const wxToolBar& bar = *findChildren<wxToolBar>(pane).at(0);
    clickAt(bar, {22, bar.GetSize().y / 2});
    EXPECT_EQ(pane.toolClicks, 1);

    const wxBitmap darkIcon = bar.FindById(eTestPane::kTool)->GetNormalBitmap();
    setColourScheme(false);
    theChildrenManager.applyColourSchemeToAll();
    EXPECT_EQ(pane.canvas->GetBackgroundColour(), wxColour(244, 254, 255));
    EXPECT_FALSE(bar.FindById(eTestPane::kTool)->GetNormalBitmap().IsSameAs(darkIcon));
    saveScreenshot(host.frame(), "light");
}

/// Three groups of four tools.
class eGroupedToolsPane : public eContainerPane {
public:
    static constexpr int kFirstTool = 7000;

    explicit eGroupedToolsPane(wxWindow* parent) : eContainerPane(parent, "Grouped", "histogram")
    {
        for (int group = 0; group < 3; ++group) {
            if (group > 0)
                startToolGroup();
            for (int tool = 0; tool < 4; ++tool)
                addTool(kFirstTool + 4 * group + tool, "Tool", "properties", [] {});
        }
        setContent(new wxPanel(this));
    }
};

/// On how many lines the groups lie, and the side of their icons.
std::pair<std::size_t, int> toolLines(const eContainerPane& pane)
{
    std::set<int> tops;
    int side = 0;
    for (const wxToolBar* bar : findChildren<wxToolBar>(pane)) {
        tops.insert(bar->GetPosition().y);
        side = bar->GetToolBitmapSize().y;
    }
    return {tops.size(), side};
}

TEST(ToolGroups, IconsGetSmallerWhereThatSavesALine)
{
    useTextScale(192);
    ePaneHost host({1400, 400});
    eContainerPane& pane = host.add<eGroupedToolsPane>("Histogram");
    const auto settled = [&](int width) {
        host.frame().SetClientSize(width, 400);
        (void)waitUntil([&] { return findChildren<wxToolBar>(pane).front()->GetParent()->GetSize().x == width; });
        for (int turn = 0; turn < 5; ++turn)
            pumpEvents();
        return toolLines(pane);
    };
    const auto [wideLines, fullSide] = settled(1400);
    EXPECT_EQ(wideLines, 1U);
    const int groupWidth = findChildren<wxToolBar>(pane).front()->GetSize().x;

    // Room for two groups of full icons beside each other, and for three of smaller ones: one line, not two.
    const auto [lines, side] = settled(groupWidth * 5 / 2);
    EXPECT_EQ(lines, 1U);
    EXPECT_LT(side, fullSide);

    // Room for one group and a little: smaller icons would not save a line, so they stay as they are.
    const auto [narrowLines, narrowSide] = settled(groupWidth * 11 / 10);
    EXPECT_EQ(narrowLines, 3U);
    EXPECT_EQ(narrowSide, fullSide);
    useTextScale(96);
}

/// The same tools over a content that needs `kLeast` pixels, below which the pane scrolls.
class eLowContentPane : public eGroupedToolsPane {
public:
    static constexpr int kLeast = 150;

    explicit eLowContentPane(wxWindow* parent) : eGroupedToolsPane(parent)
    {
        scrollBelowCaption([] { return kLeast; });
    }
};

/// A pane too low for its lines of tools and its content: the tools go into one row that scrolls sideways, and where
/// the pane is lower still, everything below the caption scrolls. Every tool and the whole content stay reachable,
/// and a pane of room enough looks as it did.
TEST(ToolGroups, ALowPaneKeepsItsContentWholeAndEveryToolInReach)
{
    ePaneHost host({400, 1000});
    eContainerPane& pane = host.add<eLowContentPane>("Histogram");
    const std::vector<wxToolBar*> bars = findChildren<wxToolBar>(pane);
    ASSERT_EQ(bars.size(), 3U);
    const wxWindow& content = *pane.focusChild();
    const auto scrollBar = [&](bool vertical) -> wxScrollBar* {
        for (wxScrollBar* bar : findChildren<wxScrollBar>(pane)) {
            if (bar->IsVertical() == vertical)
                return bar;
        }
        return nullptr;
    };
    const auto shown = [&](bool vertical) { return scrollBar(vertical) && scrollBar(vertical)->IsShown(); };
    const int groupWidth = bars.front()->GetSize().x;
    const auto settle = [&](int paneHeight) {
        const int around = host.frame().GetClientSize().y - pane.GetSize().y;
        host.frame().SetClientSize(groupWidth * 11 / 10, paneHeight + around);
        (void)waitUntil([&] { return pane.GetSize().y == paneHeight; });
        for (int turn = 0; turn < 5; ++turn)
            pumpEvents();
    };

    settle(900);
    const auto [lines, side] = toolLines(pane);
    ASSERT_EQ(lines, 3U);
    EXPECT_FALSE(shown(true));
    EXPECT_FALSE(shown(false));
    const int lineHeight = bars.front()->GetSize().y;
    const int caption = pane.caption()->GetSize().y;
    const wxPoint contentAt = content.GetPosition();

    // Room for one line of tools, its scroll bar and the content, not for three lines.
    settle(caption + 2 * lineHeight + eLowContentPane::kLeast);
    EXPECT_EQ(toolLines(pane).first, 1U);
    EXPECT_GE(content.GetSize().y, eLowContentPane::kLeast);
    EXPECT_FALSE(shown(true));
    ASSERT_TRUE(shown(false));
    wxScrollBar& row = *scrollBar(false);
    int rowWidth = 0;
    for (const wxToolBar* bar : bars)
        rowWidth += bar->GetSize().x;
    EXPECT_EQ(row.GetRange(), rowWidth);
    EXPECT_EQ(row.GetThumbSize(), bars.front()->GetParent()->GetClientSize().x);
    const auto scrollTo = [](wxScrollBar& bar, int position) {
        bar.SetThumbPosition(position);
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, bar.GetId(), position,
                            bar.IsVertical() ? wxVERTICAL : wxHORIZONTAL);
        event.SetEventObject(&bar);
        bar.ProcessWindowEvent(event);
        pumpEvents();
    };
    // One pixel, too, moves the row.
    scrollTo(row, 1);
    EXPECT_EQ(bars.front()->GetPosition().x, -1);
    scrollTo(row, row.GetRange() - row.GetThumbSize());
    EXPECT_EQ(bars.back()->GetRect().GetRight(), bars.back()->GetParent()->GetClientSize().x - 1);
    saveScreenshot(pane, "tools-in-one-row");

    // Lower still: the whole scrolls, and its foot comes into sight.
    settle(caption + eLowContentPane::kLeast / 2);
    EXPECT_GE(content.GetSize().y, eLowContentPane::kLeast);
    ASSERT_TRUE(shown(true));
    wxScrollBar& body = *scrollBar(true);
    const wxWindow& view = *body.GetParent();
    EXPECT_EQ(body.GetThumbSize(), view.GetClientSize().y);
    EXPECT_GT(body.GetRange(), body.GetThumbSize());
    scrollTo(body, 1);
    EXPECT_EQ(content.GetParent()->GetPosition().y, -1);
    scrollTo(body, body.GetRange() - body.GetThumbSize());
    EXPECT_EQ(content.GetParent()->GetPosition().y + content.GetRect().GetBottom(), view.GetClientSize().y - 1);
    saveScreenshot(pane, "scrolled-below-the-caption");

    // High again: as at first.
    settle(900);
    EXPECT_EQ(toolLines(pane), std::pair(lines, side));
    EXPECT_FALSE(shown(true));
    EXPECT_FALSE(shown(false));
    EXPECT_EQ(content.GetPosition(), contentAt);
}

/// The same tools over a content that needs less height where it is narrower, as a chart does whose title gets
/// smaller: `kTall` pixels from `wide` pixels of width on, `kLow` below.
class eNarrowerNeedsLessPane : public eGroupedToolsPane {
public:
    static constexpr int kLow = 100;
    static constexpr int kTall = 200;
    static constexpr int kMostMeasures = 2000;

    explicit eNarrowerNeedsLessPane(wxWindow* parent) : eGroupedToolsPane(parent)
    {
        // Past kMostMeasures, a pane that never settles is let go rather than hold the test for ever.
        scrollBelowCaption(
            [this] { return ++measures < kMostMeasures && focusChild()->GetSize().x >= wide ? kTall : kLow; });
    }

    int wide = 0;
    int measures = 0;
};

/// A pane just wide enough for its tools in one line, and low enough that the vertical bar beside its body makes both
/// its icons smaller and its content's need less: the pane settles, the content shows whole, and the bar's place is
/// not taken and given back for ever, each time laying the tools out again with other icons.
TEST(ToolGroups, APaneWhoseContentNeedsLessWhereNarrowerSettles)
{
    useTextScale(144);
    ePaneHost host({1400, 1000});
    auto& pane = host.add<eNarrowerNeedsLessPane>("Histogram");
    const std::vector<wxToolBar*> bars = findChildren<wxToolBar>(pane);
    ASSERT_EQ(bars.size(), 3U);
    const int groupWidth = bars.front()->GetSize().x;
    const int lineHeight = bars.front()->GetSize().y;
    const int fullSide = toolLines(pane).second;
    const int caption = pane.caption()->GetSize().y;
    const wxScrollBar* bodyBar = nullptr;
    for (const wxScrollBar* bar : findChildren<wxScrollBar>(pane))
        bodyBar = bar->IsVertical() ? bar : bodyBar;
    ASSERT_NE(bodyBar, nullptr);
    const int barWidth = bodyBar->GetBestSize().x;

    const int width = 3 * groupWidth + barWidth / 2;
    pane.wide = width;
    const int paneHeight = caption + lineHeight + (eNarrowerNeedsLessPane::kLow + eNarrowerNeedsLessPane::kTall) / 2;
    const int around = host.frame().GetClientSize().y - pane.GetSize().y;
    host.frame().SetClientSize(width, paneHeight + around);
    (void)waitUntil([&] { return pane.GetSize() == wxSize(width, paneHeight); });
    for (int turn = 0; turn < 5; ++turn)
        pumpEvents();

    EXPECT_LT(pane.measures, eNarrowerNeedsLessPane::kMostMeasures) << "the pane never settled";
    const int measures = pane.measures;
    pane.Layout();
    pumpEvents();
    EXPECT_LT(pane.measures - measures, 10) << "a layout of a settled pane lays it out again and again";
    // Narrowed by the bar, one line of smaller icons, and the content whole.
    EXPECT_TRUE(bodyBar->IsShown());
    EXPECT_EQ(toolLines(pane).first, 1U);
    EXPECT_LT(toolLines(pane).second, fullSide);
    EXPECT_GE(pane.focusChild()->GetSize().y, eNarrowerNeedsLessPane::kLow);
    useTextScale(96);
}

/// The wheel over the tools of a low pane scrolls what scrolls nearest: their row, sideways and back, where it
/// scrolls; else the whole below the caption, as its scroll bar would.
TEST(ToolGroups, TheWheelOverTheToolsScrollsTheirRowOrElseTheBody)
{
    ePaneHost host({1400, 1000});
    eContainerPane& pane = host.add<eLowContentPane>("Histogram");
    const std::vector<wxToolBar*> bars = findChildren<wxToolBar>(pane);
    ASSERT_EQ(bars.size(), 3U);
    wxToolBar& first = *bars.front();
    const wxWindow& body = *pane.focusChild()->GetParent();
    const auto scrollBar = [&](bool vertical) -> wxScrollBar* {
        for (wxScrollBar* bar : findChildren<wxScrollBar>(pane)) {
            if (bar->IsVertical() == vertical && bar->IsShown())
                return bar;
        }
        return nullptr;
    };
    const int groupWidth = first.GetSize().x;
    const int lineHeight = first.GetSize().y;
    const int caption = pane.caption()->GetSize().y;
    const auto settle = [&](int width, int paneHeight) {
        const int around = host.frame().GetClientSize().y - pane.GetSize().y;
        host.frame().SetClientSize(width, paneHeight + around);
        (void)waitUntil([&] { return pane.GetSize() == wxSize(width, paneHeight); });
        for (int turn = 0; turn < 5; ++turn)
            pumpEvents();
    };
    // Over the middle of the tools in sight. The toolkit takes the wheel from where the pointer last moved to.
    const wxWindow& tools = *first.GetParent();
    const auto wheel = [&](int button) {
        const wxPoint middle(tools.GetSize().x / 2, lineHeight / 2);
        moveMouse(tools, middle - wxPoint(2, 0));
        clickAt(tools, middle, button);
        pumpEvents();
    };

    // Wide enough for all the tools on one line: the body scrolls, and only it.
    settle(groupWidth * 4, caption + eLowContentPane::kLeast / 2);
    ASSERT_NE(scrollBar(true), nullptr);
    ASSERT_EQ(scrollBar(false), nullptr);
    ASSERT_EQ(body.GetPosition().y, 0);
    wheel(5);
    EXPECT_TRUE(waitUntil([&] { return body.GetPosition().y < 0; }));
    EXPECT_EQ(scrollBar(true)->GetThumbPosition(), -body.GetPosition().y);

    // Narrow: the tools lie in one row that scrolls, and the wheel moves them along it, not the body.
    settle(groupWidth * 11 / 10, caption + 2 * lineHeight + eLowContentPane::kLeast);
    ASSERT_NE(scrollBar(false), nullptr);
    ASSERT_EQ(scrollBar(true), nullptr);
    ASSERT_EQ(first.GetPosition().x, 0);
    wheel(5);
    EXPECT_TRUE(waitUntil([&] { return first.GetPosition().x < 0; }));
    EXPECT_EQ(scrollBar(false)->GetThumbPosition(), -first.GetPosition().x);
    EXPECT_EQ(body.GetPosition().y, 0);
    wheel(4);
    EXPECT_TRUE(waitUntil([&] { return first.GetPosition().x == 0; }));
}

}  // namespace
