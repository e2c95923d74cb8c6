#include "DesktopFixture.h"

#include <climits>

namespace {

using testing::ElementsAre;

std::vector<int> sizesIn(const eGridNode& list)
{
    std::vector<int> sizes;
    for (const auto& child : list.children)
        sizes.push_back(child->size);
    return sizes;
}

TEST(GridGeometry, LengthsAddUpWhateverTheProportions)
{
    const struct {
        int width;
        std::vector<int> proportions;
        std::vector<int> sizes;
    } cases[] = {
        {100, {1, 1, 1}, {30, 31, 31}}, {1000, {200, 300, 500}, {198, 298, 496}},
        {104, {0, -5}, {50, 50}},       {1004, {INT_MAX, INT_MAX}, {500, 500}},
        {5, {1, 2, 3}, {0, 0, 0}},
    };
    for (const auto& each : cases) {
        eGridNode list;
        for (const int proportion : each.proportions)
            list.appendListNode(0).proportion = proportion;
        layOutNode(list, {0, 0, each.width, 50});
        EXPECT_EQ(sizesIn(list), each.sizes);
    }
}

class Grid : public DesktopFixture {
protected:
    void dragCaption(const eTestPane& pane, wxPoint to) { dragMouse(grid, pane.GetPosition() + wxPoint(60, 8), to); }

    eDesktopNode& root = *grid.currentDesktop();
    eTestPane& a = addTestPane("A");
    eTestPane& b = addTestPane("B");
    eTestPane& c = addTestPane("C");
    eTestPane& d = addTestPane("D", wxDOWN);
};

TEST_F(Grid, PanesTakeTheirCells)
{
    root.children[1]->proportion = 300;
    root.children[2]->proportion = 500;
    grid.updateLayout();
    EXPECT_EQ(a.GetRect(), wxRect(0, 0, 198, 600));
    EXPECT_EQ(b.GetRect(), wxRect(202, 0, 298, 600));
    EXPECT_EQ(c.GetRect(), wxRect(504, 0, 496, 298));
    EXPECT_EQ(d.GetRect(), wxRect(504, 302, 496, 298));

    theChildrenManager.setActivePane(&b);
    addTestPane("E", wxLEFT);
    EXPECT_EQ(currentShape(), "x(A E B y(C D))");
    EXPECT_EQ(root.children[1]->proportion, 334);
}

TEST_F(Grid, ASashMovesUpToTheMinimumSizes)
{
    ASSERT_THAT(sizesIn(root), ElementsAre(330, 331, 331));
    clickAt(grid, {332, 200});
    EXPECT_THAT(sizesIn(root), ElementsAre(330, 331, 331));
    dragMouse(grid, {332, 200}, {172, 200});
    EXPECT_THAT(sizesIn(root), ElementsAre(172, 410, 410));
    EXPECT_EQ(b.GetRect(), wxRect(176, 0, 410, 600));

    dragMouse(grid, {800, 299}, {800, 100});
    EXPECT_EQ(d.GetRect(), wxRect(590, 104, 410, 496));

    EXPECT_TRUE(resizeSash(*root.children[1], 5000, 20));
    EXPECT_THAT(sizesIn(root), ElementsAre(172, 800, 20));
    EXPECT_TRUE(resizeSash(*root.children[0], 572, 20));
    EXPECT_THAT(sizesIn(root), ElementsAre(572, 400, 20));
    EXPECT_TRUE(resizeSash(*root.children[0], -9, 20));
    EXPECT_EQ(root.children[0]->proportion, 20);
    EXPECT_FALSE(resizeSash(*root.children[0], 500, 400)) << "the minimum does not fit";
}

TEST_F(Grid, APaneIsDroppedOnTheNearerHalfOfAnother)
{
    dragCaption(a, {500, 550});
    EXPECT_EQ(currentShape(), "x(y(B A) y(C D))");
    dragCaption(d, {520, 150});
    EXPECT_EQ(currentShape(), "x(y(B A) D C)") << "its list is gone before it lands";
    dragCaption(b, {100, 200});
    dragCaption(c, {a.GetRect().GetRight() + 2, 400});
    EXPECT_EQ(currentShape(), "x(y(B A) D C)") << "on itself and on a sash";
    EXPECT_FALSE(grid.HasCapture());
}

TEST_F(Grid, ClosingThePaneEndsItsDrag)
{
    moveMouse(*d.caption(), {60, 8});
    xdotool("mousedown 1");
    moveMouse(grid, {400, 300});
    EXPECT_EQ(grid.FindWindow("dropHighlight")->GetRect(), wxRect(334, 0, 165, 600));
    saveScreenshot(host.frame(), "drag");
    desktops.onClosePane();
    xdotool("mouseup 1");
    EXPECT_EQ(grid.FindWindow("dropHighlight"), nullptr);
    EXPECT_EQ(currentShape(), "x(A B C)");
}

TEST_F(Grid, SettingsStayWithTheirPane)
{
    for (const eTestPane* pane : {&b, &c})
        grid.findNodeOfPane(pane)->settings.setString("owner", pane->name);
    desktops.onClosePane();
    EXPECT_EQ(root.children[2]->settings.getString("owner"), "C");

    theChildrenManager.setActivePane(&b);
    addTestPane("E", wxUP);
    EXPECT_EQ(grid.findNodeOfPane(&b)->settings.getString("owner"), "B");
    EXPECT_TRUE(root.children[1]->settings.empty());

    theChildrenManager.setActivePane(&b);
    choice = specOf("RunChart", "F");
    EXPECT_TRUE(grid.findNodeOfPane(desktops.replacePane())->settings.empty());
    EXPECT_EQ(currentShape(), "x(A y(E F) C)");
}

TEST_F(Grid, ListsOfOneCollapseAndKeepTheirProportion)
{
    eDesktopNode desktop;
    eGridNode& outer = desktop.appendListNode(100);
    outer.proportion = 7;
    outer.appendListNode(100).appendPaneNode(a, 100);
    desktop.collapseSingleChildLists();
    EXPECT_EQ(shapeOf(desktop), "x(A)");
    EXPECT_EQ(desktop.children[0]->proportion, 7);
    EXPECT_EQ(desktop.children[0]->parent, &desktop);
}

}  // namespace
