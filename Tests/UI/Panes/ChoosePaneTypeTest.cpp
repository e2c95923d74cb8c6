#include "UI/Panes/ChoosePaneType.h"

#include "DesktopFixture.h"
#include "UI/Panes/MainTreeView.h"

#include <wx/textctrl.h>

namespace {

class ChoosePaneType : public DesktopFixture {
protected:
    ChoosePaneType()
    {
        for (const ePaneSpec& spec : {lapTimes, report, histogram})
            theChildrenManager.addFavourite(spec);
    }

    ePaneSpec choose(const std::function<void(wxDialog&, wxTreeCtrl&)>& action)
    {
        onNextDialog([&](wxDialog& dialog) { action(dialog, *findChildren<eMainTreeView>(dialog).at(0)); });
        return choosePaneType(&host.frame());
    }

    static wxString selected(const wxTreeCtrl& tree)
    {
        return tree.GetSelection().IsOk() ? tree.GetItemText(tree.GetSelection()) : wxString();
    }

    const ePaneSpec lapTimes{"RunChart", ePaneSettings({{"isTime", "1"}, {"parameter", "0"}})};
    const ePaneSpec report{"ChannelReport", ePaneSettings({{"title", "Channel Report"}, {"name", "mine"}})};
    const ePaneSpec histogram{"Histogram", ePaneSettings({{"channelX", "rpm"}, {"name", "revs"}})};
};

}  // namespace

TEST_F(ChoosePaneType, FiltersByWords)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"HIST", 4, "Histogram"},      {"windows", 12, "Windows"}, {"lap  run", 2, "Run Chart of Lap Time"},
        {"track", 3, "Track Overlay"}, {"", 16, "Windows"},        {"zzz", 0, ""},
    };
    const ePaneSpec result = choose([&](wxDialog& dialog, wxTreeCtrl& tree) {
        saveScreenshot(dialog, "pane-chooser");
        for (const auto& [search, shown, selection] : cases) {
            findChildren<wxTextCtrl>(dialog).at(0)->SetValue(search);
            EXPECT_EQ(dialog.GetTitle(), wxString::Format("Select panel [showing %i of 16]", shown)) << search;
            EXPECT_EQ(selected(tree), selection) << search;
        }
        // With nothing shown, the keys that fold and unfold the selected row find none.
        tree.SetFocus();
        pumpEvents();
        pressKeys("minus Left plus asterisk");
        EXPECT_EQ(selected(tree), "");
        pressKeys("Return");
        EXPECT_TRUE(dialog.IsModal());
        pressKeys("Escape");
    });
    EXPECT_EQ(result, ePaneSpec());
}

TEST_F(ChoosePaneType, IsDrivenFromTheSearchField)
{
    const ePaneSpec result = choose([](wxDialog&, wxTreeCtrl& tree) {
        pressKeys("Return");
        EXPECT_FALSE(tree.IsExpanded(tree.GetSelection()));
        typeText("his");
        pressKeys("Next Next");
        EXPECT_EQ(selected(tree), "Histogram of rpm");
        pressKeys("Prior Up");
        EXPECT_EQ(selected(tree), "Windows");
        pressKeys("Down Down Down Return");
    });
    EXPECT_EQ(result, histogram) << result.type;
}

TEST_F(ChoosePaneType, DeletesAFavouriteThatIsCaptionedLikeAKind)
{
    const ePaneSpec result = choose([&](wxDialog&, wxTreeCtrl& tree) {
        const auto firstFavourite = [&] {
            wxTreeItemIdValue cookie = nullptr;
            wxRect rect;
            tree.GetBoundingRect(tree.GetFirstChild(tree.GetLastChild(tree.GetRootItem()), cookie), rect, true);
            return rect.GetPosition() + rect.GetSize() / 2;
        };
        pumpEvents();
        chooseFromContextMenu(tree, firstFavourite(), "Down Return");
        EXPECT_TRUE(waitUntil([] { return theChildrenManager.favourites().size() == 2; }));
        clickAt(tree, firstFavourite(), 1, 2);
    });
    EXPECT_FALSE(theChildrenManager.isFavourite(report));
    EXPECT_EQ(result, histogram) << result.type;
}

/// The count in the title is of the rows the tree shows, folders included, out of all its rows: the eleven kinds with
/// their folder and the empty "Favourite" folder make 13.
TEST_F(ChoosePaneType, CountsTheFoldersAmongItsRows)
{
    for (const ePaneSpec& spec : {lapTimes, report, histogram})
        theChildrenManager.removeFavourite(spec);
    const auto rowsOf = [](const wxTreeCtrl& tree) {
        int rows = 0;
        const std::function<void(const wxTreeItemId&)> count = [&](const wxTreeItemId& parent) {
            wxTreeItemIdValue cookie = nullptr;
            for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk();
                 item = tree.GetNextSibling(item)) {
                ++rows;
                count(item);
            }
        };
        count(tree.GetRootItem());
        return rows;
    };
    const std::pair<const char*, int> cases[] = {{"", 13}, {"table", 3}, {"favourite", 1}, {"scatter plot", 2}};
    choose([&](wxDialog& dialog, wxTreeCtrl& tree) {
        for (const auto& [search, shown] : cases) {
            findChildren<wxTextCtrl>(dialog).at(0)->SetValue(search);
            EXPECT_EQ(rowsOf(tree), shown) << search;
            EXPECT_EQ(dialog.GetTitle(), wxString::Format("Select panel [showing %i of 13]", shown)) << search;
        }
        pressKeys("Escape");
    });
}
