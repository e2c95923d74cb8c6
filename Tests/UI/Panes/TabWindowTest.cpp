#include "UI/Panes/TabWindow.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Base/Text.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Panes/Tab.h"
#include "UI/Theme/DarkMode.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TabRow : public testing::Test, public eTabsController {
protected:
    TabRow()
    {
        row.SetSize(0, 0, 400, row.GetSize().y);
        showAndWait(*frame);
    }

    void addTabs(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            row.addTab({name, {}, true});
        reports.clear();
    }

    std::vector<std::string> takeReports() { return std::exchange(reports, {}); }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tabs");
    wxWindow* elsewhere = new wxWindow(frame, wxID_ANY, {0, 50}, {100, 50});
    eTabWindow& row = *new eTabWindow(frame, *this, "Tab");
    std::vector<std::string> reports;

private:
    eTabData report(const char* what, int index, const wxString& name = {})
    {
        reports.push_back(toUtf8(trimmed(wxString::Format("%s %d %s", what, index, name))));
        return {};
    }

    void onTabSelected(int index, const eTabData&, bool) override { report("select", index); }
    eTabData onTabAdded(int index, wxString& name) override { return report("add", index, name); }
    eTabData OnTabDuplicated(int index, const eTabData&, wxString& name) override
    {
        return report("copy", index, name);
    }
    void onTabClosing(int index, const eTabData&) override { report("closing", index); }
    void OnTabClosed(int index, const eTabData&) override { report("closed", index); }
    bool canRenameTab(int, const eTabData&, wxString& name) override { return name != "refused"; }
    void onTabRename(int index, const eTabData&, const wxString& name, eRenameMode) override
    {
        report("name", index, name);
    }
    void onAfterTabRename(int index, const eTabData&) override { report("edited", index); }
    void onTabMovedRight(int index, const eTabData&) override { report("right", index); }
};

TEST_F(TabRow, NewTabsAfterTheFirstOpenTheirEditor)
{
    row.addNewTab();
    EXPECT_FALSE(row.tab(0).isRenaming());
    chooseFromContextMenu(row, {300, 8}, "Down Return");
    typeText("  Laps \n");
    EXPECT_THAT(reports, ElementsAre("add 0 Tab", "select 0", "add 1 Tab2", "select 1", "name 1 Laps", "edited 1"));
    EXPECT_EQ(row.tab(1).GetRect().x, row.tab(0).length());
}

TEST_F(TabRow, CopiesGetTheNextFreeNumber)
{
    addTabs({"Desktop 1", "Desktop 2"});
    const std::pair<const char*, const char*> cases[] = {
        {"Desktop 1", "Desktop 3"}, {"Desk 9", "Desk 10"}, {"Tab", "Tab2"}, {"7", "8"}};
    for (const auto& [name, unique] : cases)
        EXPECT_EQ(row.makeUniqueTabName(name, 2), unique);
    row.duplicateTab(row.tab(0));
    EXPECT_THAT(reports, ElementsAre("copy 0 Desktop 3", "select 1"));
}

TEST_F(TabRow, EveryEditingEndsWithAReportButOnlyAGoodNameIsTaken)
{
    addTabs({"Old"});
    for (const char* keys : {"x Escape", "space Return", "r e f u s e d Return"}) {
        row.tab(0).startRename(eRenameMode::FromMenu);
        pressKeys(keys);
        EXPECT_THAT(takeReports(), ElementsAre("edited 0")) << keys;
    }
    EXPECT_EQ(row.tab(0).name(), "Old");

    row.tab(0).startRename(eRenameMode::FromMenu);
    typeText("New");
    clickAt(*elsewhere, {5, 5});
    EXPECT_THAT(reports, ElementsAre("name 0 New", "edited 0"));
}

TEST_F(TabRow, ReportsUseTheIndexBeforeTheChange)
{
    addTabs({"A", "B", "C"});
    clickAt(row.tab(0), {5, 5});
    row.moveTabLeft(row.tab(0));
    row.moveTabRight(row.tab(2));
    EXPECT_THAT(reports, IsEmpty());

    chooseFromContextMenu(row.tab(1), {5, 5}, "Up Return");
    row.closeTab(row.tab(2));
    EXPECT_THAT(reports, ElementsAre("select 1", "right 1", "closing 2", "select 1", "closed 2"));
    EXPECT_EQ(row.tab(row.activeTabIndex()).name(), "C");
}

TEST_F(TabRow, AFullRowOffersNoMoreTabs)
{
    while (row.tabCount() < eTabWindow::kMaxTabs)
        addTabs({"T"});
    chooseFromContextMenu(row.tab(0), {5, 5}, "Down Return");
    EXPECT_EQ(row.tabCount(), eTabWindow::kMaxTabs - 1) << "Delete is the first item on offer";
}

}  // namespace

TEST_F(TabRow, TabsThatDoNotFitShareTheRowAndTakeTheirRoomBackWhenItGrows)
{
    addTabs({"Driver", "Comparison", "Chassis", "Engine", "Pedals"});
    constexpr int kWide = 1000;
    row.SetSize(0, 0, kWide, row.GetSize().y);
    pumpEvents();
    const auto lengths = [&] {
        std::vector<int> found;
        int position = 0;
        for (int index = 0; index < row.tabCount(); ++index) {
            const wxRect rect = row.tab(index).GetRect();
            EXPECT_EQ(rect.x, position) << index;
            position += rect.width;
            found.push_back(rect.width);
        }
        return std::pair(found, position);
    };
    const auto [wide, wideEnd] = lengths();
    ASSERT_LE(wideEnd, kWide);
    EXPECT_EQ(wide[1], row.tab(1).length());

    for (const int room : {wideEnd / 2, 60}) {
        row.SetSize(0, 0, room, row.GetSize().y);
        pumpEvents();
        const auto [narrow, end] = lengths();
        EXPECT_EQ(end, room);
        EXPECT_GT(narrow[1], narrow[0]) << "the longer name keeps the longer tab";
    }
    row.SetSize(0, 0, kWide, row.GetSize().y);
    pumpEvents();
    EXPECT_EQ(lengths().first, wide);
}

/// A row a few pixels short of what its tabs want takes them from the margins, not from the names.
TEST_F(TabRow, ARowJustShortOfItsTabsKeepsTheirNamesWhole)
{
    addTabs({"Driver", "Comparison", "Chassis", "Engine", "Pedals"});
    int wanted = 0;
    for (int index = 0; index < row.tabCount(); ++index)
        wanted += row.tab(index).length();
    // How much ink each column of pixels holds, from the first that holds any.
    const auto inkOf = [&](int index) {
        const wxImage image = captureWindow(&row.tab(index));
        EXPECT_TRUE(image.IsOk());
        const eRgb background{image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)};
        std::vector<int> columns;
        for (int x = 0; x < image.GetWidth(); ++x) {
            int ink = 0;
            for (int y = 0; y < image.GetHeight() - 2; ++y)
                ink += contrastRatio({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}, background) > 2;
            if (ink > 0 || !columns.empty())
                columns.push_back(ink);
        }
        while (!columns.empty() && columns.back() == 0)
            columns.pop_back();
        return columns;
    };
    row.SetSize(0, 0, wanted + 100, row.GetSize().y);
    pumpEvents();
    std::vector<std::vector<int>> whole;
    for (int index = 0; index < row.tabCount(); ++index)
        whole.push_back(inkOf(index));
    for (const int short_ : {1, 5, 20}) {
        row.SetSize(0, 0, wanted - short_, row.GetSize().y);
        pumpEvents();
        for (int index = 0; index < row.tabCount(); ++index)
            EXPECT_EQ(inkOf(index), whole[static_cast<std::size_t>(index)])
                << toUtf8(row.tab(index).name()) << " in a row " << short_ << " pixels short";
    }
}

/// The active tab, the desktop's and the graph log's, writes its name so that it stands out from its tab as well as any
/// other text does.
TEST_F(TabRow, TheActiveTabsNameReadsInEitherScheme)
{
    addTabs({"Driver", "Comparison"});
    row.selectTab(0);
    for (const bool dark : {true, false}) {
        setColourScheme(dark);
        row.refreshAll();
        pumpEvents();
        const wxImage image = captureWindow(&row.tab(0));
        ASSERT_TRUE(image.IsOk());
        const eRgb background = toRgb(kActiveTabColour());
        double most = 1;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x)
                most = std::max(
                    most, contrastRatio({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}, background));
        }
        EXPECT_GE(most, kLeastContrastOnLight) << (dark ? "dark" : "light");
    }
    setColourScheme(true);
}
