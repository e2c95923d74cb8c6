#include "UI/Analysis/ChannelReportPanel.h"

#include "GraphFollowerFixture.h"
#include "Support/Gui/ChooserChannels.h"
#include "UI/Analysis/ChannelReportGrid.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerPaneCaption.h"

using testing::ElementsAre;

namespace {

class ChannelReportPanel : public GraphFollowerFixture {
protected:
    ChannelReportPanel()
    {
        for (const char* name : {"rpm", "speed", "map"}) {
            eLogChannel& channel = theLogMap.channel(testChannelId(wxString("ecu.") + name));
            channel.longName = channel.groupName + " " + name;
        }
    }

    void addReport(const std::vector<wxString>& names, ePaneSettings::Entries settings = {})
    {
        settings["numOfChannels"] << static_cast<int>(names.size());
        for (int index = 0; index < std::ssize(names); ++index)
            settings[wxString("channel") << index] = names[index];
        pane = &host.add<eChannelReportPanel>("ChannelReport", settings);
    }

    /// A selected row starts with "*".
    [[nodiscard]] std::vector<wxString> rows() const
    {
        const eChannelReportGrid& grid = pane->grid();
        std::vector<wxString> texts;
        for (int row = 0; row < grid.GetNumberRows(); ++row) {
            texts.emplace_back(grid.isRowSelected(row) ? "*" : "");
            for (int column = 0; column < grid.GetNumberCols(); ++column)
                texts.back() << (column > 0 ? "|" : "") << grid.GetCellValue(row, column);
        }
        return texts;
    }

    void clickRow(int row) const
    {
        clickAt(*pane->grid().GetGridWindow(), pane->grid().CellToRect(row, 1).GetTopLeft() + wxPoint(5, 5));
    }

    eChannelReportPanel* pane = nullptr;
};

}  // namespace

TEST_F(ChannelReportPanel, KeepsItsSettingsAndTamesAbsurdOnes)
{
    const ePaneSettings::Entries saved{{"numOfChannels", "2"}, {"channel0", "gone"}, {"channel1", "ecu.map"},
                                       {"showValues", "0"},    {"showMin", "0"},     {"showMax", "1"},
                                       {"title", "Engine"}};
    pane = &host.add<eChannelReportPanel>("ChannelReport", saved);
    pane->caption()->Refresh();
    pumpEvents();
    EXPECT_EQ(pane->title(), "Engine");
    EXPECT_EQ(pane->currentSettings().entries(), saved);
    EXPECT_THAT(rows(), ElementsAre("gone|-|", "map|90|[kPa]"));
    EXPECT_EQ(pane->grid().GetColLabelValue(1), "Max");

    for (const auto& [stored, count] : {std::pair("2000000000", 4096), {"-3", 0}}) {
        pane->loadSettings(ePaneSettings(ePaneSettings::Entries{{"numOfChannels", stored}}));
        settle();
        EXPECT_EQ(pane->grid().GetNumberRows(), count);
    }
}

TEST_F(ChannelReportPanel, FollowsCursorSelectionExclusionsAndTheStore)
{
    addReport({"ecu.rpm"}, {{"showMin", "1"}, {"showMax", "1"}});
    moveCursorTo(10'000);
    EXPECT_THAT(rows(), ElementsAre("rpm|200|0|2400|[rpm]"));
    select(4000, 6000);
    EXPECT_THAT(rows(), ElementsAre("rpm|120|80|120|[rpm]"));
    theExcludedRanges.excludeLap(0);
    announce(eChange::Laps);
    EXPECT_THAT(rows(), ElementsAre("rpm|-|80|100|[rpm]"));
    shrinkAndRemoveLog(*pane);
    EXPECT_THAT(rows(), ElementsAre("rpm|-|-|-|[rpm]"));
}

TEST_F(ChannelReportPanel, EachComparedLapHasItsRow)
{
    addReport({"ecu.rpm", "gone"}, {{"showMin", "1"}, {"showMax", "1"}});
    theExcludedRanges.excludeOutLap(0);
    compareTwoLaps(eXAxisMode::Distance);
    announce(eChange::Laps);

    // After 100 m, which stand for 110 m of the longer lap.
    moveCursorTo(1000);
    clickRow(3);
    EXPECT_THAT(rows(), ElementsAre("rpm|200|100|1100|[rpm]", "|1210|1100|2200|", "*gone|-|-|-|", "*|-|-|-|"));
    select(500, 1000);
    pressKeys("Delete");
    EXPECT_THAT(rows(), ElementsAre("*rpm|200|150|200|[rpm]", "*|1210|1150|1200|"));

    theLogStore.endLapComparison();
    announce(eChange::Laps);
    EXPECT_EQ(pane->grid().GetNumberRows(), 1);
}

TEST_F(ChannelReportPanel, KeysAndMenuEditTheList)
{
    addReport({"ecu.rpm", "ecu.map"});
    moveCursorTo(0);
    clickRow(0);
    pressKeys("alt+Page_Down");
    EXPECT_THAT(rows(), ElementsAre("map|50|[kPa]", "*rpm|0|[rpm]"));
    chooseNext("speed");
    pressKeys("Up e");
    EXPECT_THAT(rows(),
                ElementsAre(testing::Property(&wxString::utf8_string, testing::HasSubstr("speed")), "rpm|0|[rpm]"));

    pressKeys("shift+Down Delete");
    chooseFromContextMenu(*pane->grid().GetGridWindow(), {200, 200}, "End Return");
    chooseNext("map");
    pressKeys("c");
    EXPECT_THAT(rows(), ElementsAre("*map|50|90|[kPa]"));

    wxString title;
    onNextDialog([&title](wxDialog& dialog) {
        title = dialog.GetTitle();
        pressButton(dialog, wxID_OK);
    });
    pressKeys("Return");
    EXPECT_EQ(title, "Channel Properties");
}
