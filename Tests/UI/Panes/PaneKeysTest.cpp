#include "DesktopFixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PaneKeys : public DesktopFixture {
protected:
    static std::string afterTabAnd(const wxString& keys)
    {
        xdotool("keydown Tab key " + keys + " keyup Tab");
        return activePaneName();
    }

    eTestPane& a = addTestPane("A");
    eTestPane& b = addTestPane("B");
    eTestPane& c = addTestPane("C", wxDOWN);
};

TEST_F(PaneKeys, TabAndArrowsMoveBetweenNeighbours)
{
    saveScreenshot(host.frame(), "three-panes");
    EXPECT_EQ(afterTabAnd("Left"), "A");
    EXPECT_TRUE(a.canvas->HasFocus());
    EXPECT_EQ(afterTabAnd("Right"), "B");
    EXPECT_EQ(afterTabAnd("Down"), "C");
    EXPECT_EQ(afterTabAnd("Up Left"), "A");
    EXPECT_EQ(afterTabAnd("Up"), "B") << "nothing lies above, so the release still cycles";
    for (const eTestPane* pane : {&a, &b, &c})
        EXPECT_THAT(pane->keys, IsEmpty());
}

TEST_F(PaneKeys, TabAloneCyclesAndOtherKeysReachThePane)
{
    pressKeys("Tab");
    EXPECT_EQ(activePaneName(), "A");
    xdotool("keydown shift key Tab keyup shift");
    EXPECT_EQ(activePaneName(), "C");

    c.keys.clear();
    pressKeys("x Left space Escape");
    EXPECT_THAT(c.keys, ElementsAre('X', WXK_LEFT, WXK_SPACE, WXK_ESCAPE));
    EXPECT_EQ(activePaneName(), "C");
}

TEST_F(PaneKeys, TheSidePanelIsLastInTheCycleAndLeftOfTheGrid)
{
    showSidePanel();
    pressKeys("Tab");
    EXPECT_EQ(activePaneName(), "side");
    EXPECT_EQ(afterTabAnd("Down"), "side");
    EXPECT_EQ(afterTabAnd("Right"), "A");
    EXPECT_EQ(afterTabAnd("Left"), "side");
}

TEST_F(PaneKeys, TabSpaceAndEscapeGoToFullSizeAndBack)
{
    const wxRect cell = c.GetRect();
    EXPECT_EQ(afterTabAnd("space"), "C");
    EXPECT_EQ(c.GetRect(), wxRect(0, 0, 1000, 600));
    EXPECT_FALSE(a.IsShown() || b.IsShown());
    saveScreenshot(host.frame(), "full-size");

    pressKeys("Escape");
    EXPECT_EQ(c.GetRect(), cell);
    EXPECT_TRUE(a.IsShown() && b.IsShown());
    EXPECT_THAT(c.keys, IsEmpty());
}

TEST_F(PaneKeys, TabShiftArrowAddsAPaneWhichStaysActive)
{
    choice = specOf("RunChart", "D");
    EXPECT_EQ(afterTabAnd("shift+Left"), "D");
    EXPECT_EQ(currentShape(), "x(A y(B x(D C)))");
}

TEST_F(PaneKeys, ARepeatingTabDoesNotForgetTheMove)
{
    xdotool("keydown Tab key Left");
    wxKeyEvent repeat(wxEVT_CHAR_HOOK);
    repeat.m_keyCode = WXK_TAB;
    repeat.SetEventObject(a.canvas);
    a.canvas->ProcessWindowEvent(repeat);
    xdotool("keyup Tab");
    EXPECT_EQ(activePaneName(), "A");
}

TEST_F(PaneKeys, TabModeEndsWithTheFramesActivation)
{
    xdotool("keydown Tab key Left");
    wxActivateEvent deactivation(wxEVT_ACTIVATE, false);
    deactivation.SetEventObject(&host.frame());
    host.frame().ProcessWindowEvent(deactivation);
    xdotool("key Right keyup Tab");
    EXPECT_EQ(activePaneName(), "A");
    EXPECT_THAT(a.keys, ElementsAre(WXK_RIGHT));
}

TEST_F(PaneKeys, ShortcutsActOnceAPressEvenOnAnEmptyDesktop)
{
    addDesktop();
    addDesktop();
    for (const int expected : {0, 1, 2, 0}) {
        pressKeys("ctrl+Next");
        EXPECT_EQ(tabs.activeTabIndex(), expected);
    }
    for (const char* expected : {"x(y(B C))", "x(C)", "x()"}) {
        pressKeys("ctrl+F4");
        EXPECT_EQ(currentShape(), expected);
    }
    pressKeys("ctrl+Prior");
    EXPECT_EQ(tabs.activeTabIndex(), 2);
}

}  // namespace
