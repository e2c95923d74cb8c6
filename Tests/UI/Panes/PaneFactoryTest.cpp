#include "DesktopFixture.h"
#include "Engine/Base/Text.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Settings/FavouritePanes.h"
#include "Support/Sandbox.h"
#include "UI/Help/Help.h"
#include "UI/Panes/MainTreeView.h"

namespace {

using PaneFactory = DesktopFixture;

TEST_F(PaneFactory, IdsAreReusedAndEveryPaneHearsTheBroadcast)
{
    std::vector<eTestPane*> panes;
    for (int i = 0; i < 21; ++i) {
        if (i % 3 == 0)
            addDesktop();
        panes.push_back(&addTestPane("H"));
    }
    EXPECT_EQ(panes[19]->GetId(), 25308);
    EXPECT_EQ(panes[20]->GetId(), 25289);
    refreshAllViews();
    EXPECT_TRUE(std::ranges::all_of(panes, &eTestPane::isStale));

    theChildrenManager.setActivePane(panes[18]);
    desktops.onClosePane();
    pumpEvents();
    EXPECT_EQ(addTestPane("H").GetId(), 25307);
}

TEST_F(PaneFactory, NoMoreFavouritesAreAddedThanTheSettingsFileMayHold)
{
    for (std::size_t i = 0; i <= kMaxFavouritePanes; ++i)
        theChildrenManager.addFavourite({"Histogram", ePaneSettings({{"name", std::to_string(i)}})});
    EXPECT_EQ(theFavouritePanes.size(), kMaxFavouritePanes);
    EXPECT_EQ(std::exchange(sandbox().user.messages, {}),
              std::vector<std::string>{"There are 1000 favourite panels already: remove one to add another."});

    // A setting of millions of characters, which the settings file may hold, is listed by its start.
    const wxString caption =
        paneTitleFromSpec({"Histogram", ePaneSettings({{"channelX", std::string(1 << 20, 'x')}})}).caption;
    EXPECT_TRUE(caption.StartsWith("Histogram of xxx"));
    EXPECT_LE(caption.length(), kLongestScreenLine + 1);
}

TEST_F(PaneFactory, TheTreeListsRegisteredKindsAndSortedFavourites)
{
    theChildrenManager.addFavourite({"TableBuilder", {}});
    theChildrenManager.addFavourite({"Histogram", {}});
    auto& tree = *new eMainTreeView(&desktops);
    tree.fill();
    tree.fill();
    ASSERT_EQ(tree.items().size(), 15U);
    EXPECT_EQ(tree.items()[3].caption, "GPS/Track map");
    EXPECT_EQ(tree.items()[3].icon, 13);
    EXPECT_EQ(tree.items()[13].spec.type, "Histogram");
    EXPECT_EQ(tree.items()[13].parent, 12);
    EXPECT_EQ(tree.GetImageCount(), 28);

    forgetPaneKinds();
    tree.fill();
    EXPECT_EQ(tree.items().size(), 4U);
}

TEST(PaneKinds, FavouritesAreCaptionedFromTheirSettings)
{
    const struct {
        const char* type;
        ePaneSettings::Entries settings;
        const char* caption;
    } cases[] = {
        {"Histogram", {{"channelX", "rpm"}}, "Histogram of rpm"},
        {"RunChart", {{"isTime", "1"}, {"channel", "ect"}}, "Run Chart of Lap Time"},
        {"SectionTimes", {{"parameter", "2"}, {"channel", "ect"}}, "Table Report of avg ect"},
        {"ScatterPlot", {{"axisX", "rpm"}, {"axisZ", "tps"}}, "Scatter Plot "},
        {"ScatterPlot", {{"axisX", "a"}, {"axisY", "b"}, {"axisZ", "c"}}, "Scatter Plot a vs b (colour: c)"},
        {"TrackOverlay", {{"colourCh", "speed"}}, "Track Overlay speed"},
        {"TableBuilder", {{"axisX", "a"}, {"axisY", "b"}, {"zChannel", "c"}}, "Table Builder of c X = a; Y = b"},
        {"ChannelReport", {}, "Channel Report"},
        {"GraphLog", {}, ""},
    };
    for (const auto& each : cases)
        EXPECT_EQ(paneTitleFromSpec({each.type, ePaneSettings(each.settings)}).caption, each.caption);
}

TEST(PaneKinds, HelpPagesAreNamedAfterTheCaptions)
{
    EXPECT_EQ(helpPageForType("Track"), "gpstrack_map.html");
    EXPECT_EQ(helpPageForType("SectionTimes"), "table_report.html");
    EXPECT_EQ(helpPageForType("ChannelsInspector"), "");

    // Each listed kind has its page in the manual.
    for (const ePaneKind& kind : paneKinds()) {
        if (const wxString page = helpPageForType(kind.type); !page.empty()) {
            EXPECT_TRUE(showHelpTopic(nullptr, page)) << page;
            EXPECT_EQ(theHelp.shownPage(), page);
        }
    }
    theHelp.reset();
}

}  // namespace
