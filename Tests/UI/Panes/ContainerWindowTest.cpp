#include "DesktopFixture.h"
#include "UI/Panes/CommandIds.h"

#include <wx/textctrl.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Placement = DesktopFixture;

TEST_F(Placement, ASinglePaneIsSharedAndKeepsSettingsForEachDesktop)
{
    const wxWeakRef<eTestPane> graph = &addTestPane("first", wxRIGHT, "GraphLog");
    addTestPane("H");
    EXPECT_EQ(desktops.addNewPane(wxDOWN, "GraphLog"), graph);
    EXPECT_EQ(currentShape(), "x(first H)");
    EXPECT_EQ(activePaneName(), "first");

    addDesktop();
    EXPECT_EQ(desktops.addNewPaneAtEnd("GraphLog"), graph);
    graph->name = "second";
    EXPECT_EQ(theChildrenManager.collectAllPanes().size(), 2U);
    desktops.selectNextDesktop();
    EXPECT_EQ(currentShape(), "x(first H)");
    desktops.selectPreviousDesktop();
    EXPECT_EQ(currentShape(), "x(second)");
    EXPECT_TRUE(graph->canvas->HasFocus());

    desktops.onClosePane();
    pumpEvents();
    ASSERT_TRUE(graph);
    EXPECT_FALSE(graph->IsShown());
    tabs.selectTab(0);
    desktops.onClosePane();
    pumpEvents();
    EXPECT_FALSE(graph);
    EXPECT_EQ(activePaneName(), "H");
}

TEST_F(Placement, OnlyAddingAtTheEndReusesAnEqualPane)
{
    eTestPane& a = addTestPane("A");
    theChildrenManager.duplicateActivePane();
    EXPECT_EQ(desktops.addNewPaneAtEnd("Histogram", a.currentSettings()), &a);
    desktops.addNewPaneAtEnd("Histogram", specOf("", "B").settings);
    EXPECT_EQ(currentShape(), "x(A A B)");
    desktops.onClosePane();
    EXPECT_EQ(theChildrenManager.activePane(), desktops.currentDesktopPanes().at(1));
}

TEST_F(Placement, ACancelledOrUnknownChoiceChangesNothing)
{
    addTestPane("A");
    for (const char* type : {"", "histogram"}) {
        choice.type = type;
        EXPECT_FALSE(desktops.addNewPane(wxUP) || desktops.addNewPaneAtEndBySpec() || desktops.replacePane());
        EXPECT_EQ(currentShape(), "x(A)");
    }
}

TEST_F(Placement, LeavesFullSizeFirst)
{
    eTestPane& a = addTestPane("A");
    addTestPane("B");
    const std::function<void()> changes[] = {
        [] { addTestPane("C"); },
        [&] { desktops.onClosePane(); },
        [&] { tabs.selectTab(0); },
    };
    for (const auto& change : changes) {
        desktops.enterFullSizeMode();
        ASSERT_FALSE(a.IsShown());
        change();
        EXPECT_FALSE(desktops.isFullSize());
        EXPECT_TRUE(a.IsShown());
    }
}

TEST_F(Placement, TheSidePanelsPaneStaysOutOfTheGrid)
{
    addTestPane("A");
    eTestPane& side = showSidePanel();
    choice = specOf("RunChart", "B");
    clickAt(*side.caption(), {50, 8}, 3);
    clickAt(*side.caption(), {190, 8});
    EXPECT_THAT(host.commands, ElementsAre(kCommandToggleSidePanel));

    desktops.enterFullSizeMode();
    EXPECT_FALSE(desktops.isFullSize() || desktops.replacePane());
    desktops.onClosePane();
    EXPECT_EQ(activePaneName(), "A");
    theChildrenManager.setActivePane(&side);
    desktops.addNewPane(wxUP);
    EXPECT_EQ(currentShape(), "x(A B)");

    theChildrenManager.setActivePane(&side);
    desktops.setSidePanelPane(nullptr);
    EXPECT_EQ(activePaneName(), "A");
}

using Desktops = DesktopFixture;

TEST_F(Desktops, DeletingATabFromItsMenuDestroysOnlyItsOwnPanes)
{
    const wxWeakRef<eTestPane> shared = &addTestPane("A");
    chooseFromContextMenu(tabs.tab(0), {10, 8}, "Down Down Return");
    saveScreenshot(host.frame(), "rename");
    typeText("Copy\n");
    EXPECT_EQ(grid.desktop(1).name, "Copy");
    EXPECT_TRUE(shared->canvas->HasFocus());
    const wxWeakRef<eTestPane> own = &addTestPane("B", wxDOWN);

    tabs.moveTabLeft(tabs.tab(1));
    EXPECT_EQ(shapeOf(grid.desktop(0)), "x(y(A B))");
    const wxWeakRef<eTab> tab = &tabs.tab(0);
    chooseFromContextMenu(*tab, {10, 8}, "Down Down Down Return");
    EXPECT_TRUE(waitUntil([&] { return !tab && !own; }));
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->IsShown());
    EXPECT_EQ(currentShape(), "x(A)");
}

TEST_F(Desktops, AnEmptyOneOffersToAddAPane)
{
    chooseFromContextMenu(grid, {300, 300}, "Down Return");
    EXPECT_THAT(host.commands, ElementsAre(kCommandAddNewPane));
}

class Caption : public DesktopFixture {
protected:
    static void clickStar(const eTestPane& pane) { clickAt(*pane.caption(), {pane.GetSize().x - 30, 8}); }
};

TEST_F(Caption, TheMenuActsOnItsOwnPane)
{
    const wxWeakRef<eTestPane> a = &addTestPane("A");
    const wxWeakRef<eTestPane> b = &addTestPane("B");
    choice = specOf("RunChart", "C");
    chooseFromContextMenu(*a->caption(), {60, 8}, "Down Down Return");
    EXPECT_EQ(currentShape(), "x(y(A C) B)");
    chooseFromContextMenu(*a->caption(), {60, 8}, "Up Up Return");
    EXPECT_EQ(currentShape(), "x(C B)");
    chooseFromContextMenu(*b->caption(), {60, 8}, "Up Up Up Return");
    EXPECT_EQ(currentShape(), "x(C C)");
    EXPECT_TRUE(waitUntil([&] { return !a && !b; }));
}

TEST_F(Caption, ButtonsToggleTheFavouriteAndFullSize)
{
    eTestPane& pane = addTestPane("A");
    clickStar(pane);
    EXPECT_THAT(theChildrenManager.favourites(), ElementsAre(specOf("Histogram", "A")));
    EXPECT_THAT(host.commands, ElementsAre(kCommandFavouritesChanged));
    for (const bool fullSize : {true, false, true}) {
        clickAt(*pane.caption(), {990, 8});
        EXPECT_EQ(desktops.isFullSize(), fullSize);
    }
    clickStar(pane);
    EXPECT_THAT(theChildrenManager.favourites(), IsEmpty());
}

TEST_F(Caption, AChannelReportKeepsItsNameUntilItLeavesTheFavourites)
{
    eTestPane& pane = addTestPane("A", wxRIGHT, "ChannelReport");
    onNextDialog([](wxDialog& dialog) {
        findChildren<wxTextCtrl>(dialog).at(0)->SetValue("Brakes");
        pressButton(dialog, wxID_OK);
    });
    clickStar(pane);
    EXPECT_EQ(pane.title(), "Brakes");
    EXPECT_EQ(theChildrenManager.favourites().at(0).settings.getString("title"), "Brakes");

    // The user's name is part of the layout, favourite or not.
    pane.name = "changed";
    pane.requestRebuild();
    pane.caption()->Refresh();
    pumpEvents();
    EXPECT_EQ(pane.title(), "Brakes");
    EXPECT_EQ(theChildrenManager.favourites().size(), 1U);

    pane.name = "A";
    clickStar(pane);
    EXPECT_THAT(theChildrenManager.favourites(), IsEmpty());
    EXPECT_EQ(pane.title(), "Channel Report");
}

}  // namespace
