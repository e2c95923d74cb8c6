#include "UI/Widgets/SmartGrid/SmartGrid.h"

#include "Engine/Store/LogStore.h"
#include "Support/Gui/Windows.h"
#include "Support/TestChannels.h"
#include "UI/Widgets/SmartGrid/SmartProperties.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class SmartGrid : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.rpm", .type = "u16"}});
        auto& engine = m_grid->root().add<wxSGTextProperty>("Engine");
        auto& limiter = engine.add<wxSGBoolProperty>("Limiter", "", false);
        limiter.add<wxSGIntProperty>("Cut RPM", "rpm", 7000, 0, 9000);
        limiter.add<wxSGEnumProperty>("Mode", "", 1, m_modes);
        auto& oil = m_grid->root().add<wxSGTextProperty>("Oil");
        oil.add<wxSGFloatProperty>("Max temp", "C", 125, -500, 2000, 10);
        oil.add<eSGChannelProperty>("Source", "", kEmptyChannel);
        m_grid->refreshRows();
        m_frame->Bind(wxEVT_SG_VALUE_CHANGED, [this](wxSGEvent& event) {
            m_changes.push_back(event.property->label + "=" + event.property->getValueText());
        });
        m_frame->Bind(wxEVT_SG_EDITOR_CLOSED, [this](wxSGEvent&) { ++m_closedEditors; });
        showAndWait(*m_frame);
    }

    wxString listed() const
    {
        wxString labels;
        for (int row = 0; row < m_grid->rows().count(); ++row)
            labels << (row == m_grid->rows().currentRow ? "*" : "") << m_grid->rows()[row].property->label << ";";
        return labels;
    }

    // The grid refers to the list until its window is gone, which is after the fixture.
    static inline const eChoiceItemList m_modes{{"Fuel", 1}, {"Spark", 2}, {"Both", 4}};
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Grid", wxDefaultPosition, wxSize(520, 260));
    wxSGSmartGrid* m_grid = new wxSGSmartGrid(m_frame, wxID_ANY, {}, wxSize(520, 260), wxSGSmartGrid::kWithDescription);
    std::vector<wxString> m_changes;
    int m_closedEditors = 0;
};

}  // namespace

TEST_F(SmartGrid, KeysFoldGroupsAndStepValues)
{
    pressKeys("ctrl+space Down ctrl+space");  // a group has no value to step
    EXPECT_EQ(listed(), "Engine;*Limiter;Cut RPM;Mode;Oil;Max temp;Source;");
    pressKeys("Down Down ctrl+shift+space ctrl+space");
    EXPECT_THAT(m_changes, ElementsAre("Limiter=[X]", "Mode=Both", "Mode=Fuel"));
    saveScreenshot(*m_frame, "SmartGrid");

    pressKeys("Left Left Left alt+Down");
    EXPECT_EQ(listed(), "*Engine;Oil;Max temp;Source;");
    pressKeys("End ctrl+backslash Down Right Right");
    EXPECT_EQ(listed(), "Engine;Oil;*Max temp;Source;");
}

TEST_F(SmartGrid, TheFilterSearchesWholePathsAndKeepsTheUsersFolding)
{
    pressKeys("End Up Escape");
    typeText("TEMP oil, limit");
    EXPECT_EQ(listed(), "Engine;Limiter;Oil;*Max temp;");
    typeText("z");
    EXPECT_EQ(listed(), "Oil;*Max temp;");

    pressKeys("Escape z z Return ctrl+space");
    m_grid->quickChangeCurrent(false);
    EXPECT_EQ(listed(), "");
    m_grid->root().children[0]->expanded = false;
    pressKeys("Escape comma");
    EXPECT_EQ(listed(), "*Engine;Oil;Max temp;Source;");
}

TEST_F(SmartGrid, EachEditorStoresWhatIsEntered)
{
    const auto edit = [&](const wxString& opening, const wxString& keys) {
        const int closedBefore = m_closedEditors;
        pressKeys(opening);
        saveScreenshot(*m_frame, wxString("SmartGridEditor") << closedBefore);
        pressKeys(keys);
        EXPECT_TRUE(waitUntil([&] { return m_closedEditors == closedBefore + 1; })) << keys;
    };
    edit("Down Return", "Up Escape");  // cancelling undoes nothing
    edit("Down 6", "5 0 0 Return");
    edit("Down Return", "Down Return");
    edit("End Up minus", "1 2 period 3 4 Return");
    onNextDialog([](wxDialog& chooser) {
        typeText("rpm");
        saveScreenshot(chooser, "SmartGridEditor4");
        pressButton(chooser, wxID_OK);
    });
    m_grid->selectLast();
    m_grid->editCurrentRow();
    EXPECT_THAT(m_changes,
                ElementsAre("Limiter=[X]", "Cut RPM=6500", "Mode=Spark", "Max temp=-12.3", "Source=ecu.rpm"));
}

TEST_F(SmartGrid, PagingAndTheWheelKeepTheCurrentRowInView)
{
    const int page = m_grid->visibleRowCount();
    while (m_grid->rows().count() < 2 * page) {
        m_grid->root().add<wxSGTextProperty>("Note", "text");
        m_grid->refreshRows();
    }
    const auto view = [&] { return std::pair(m_grid->rows().topRow, m_grid->rows().currentRow); };
    pressKeys("Next");
    EXPECT_EQ(view(), std::pair(0, page - 1));
    pressKeys("Next Prior");
    EXPECT_EQ(view(), std::pair(page, page));
    clickAt(m_grid->rowsArea(), {20, 20}, 4);
    clickAt(m_grid->rowsArea(), {20, 20}, 5, 2);
    EXPECT_EQ(view(), std::pair(page, page));

    // The wheel may scroll one row past the last; End brings the last row back to the bottom.
    const int count = m_grid->rows().count();
    pressKeys("Home");
    for (int row = 0; row < count - 3; ++row)
        pressKeys("Down");
    clickAt(m_grid->rowsArea(), {20, 20}, 5);
    EXPECT_EQ(view(), std::pair(count - page + 1, count - 3));
    pressKeys("End");
    EXPECT_EQ(view(), std::pair(count - page, count - 1));
    saveScreenshot(*m_frame, "SmartGridEnd");
}

TEST(SmartGridLogValue, NamesEnumerationsAndBitFields)
{
    declareChannels({{.name = "ecu.clt", .divider = 10},
                     {.name = "ecu.state", .type = "u8", .items = {"off", "on"}},
                     {.name = "ecu.flags", .type = "u16", .items = {"a", "b"}, .isBitfield = true},
                     {.name = "ecu.idle"}});
    addTestLog(500);
    fillConstantChannel("ecu.clt", 25, 81.5);
    fillConstantChannel("ecu.state", 25, 3);
    fillConstantChannel("ecu.flags", 25, 10);
    theLogStore.setCursor(100);
    for (const auto& [name, text] :
         {std::pair("ecu.clt", "81.5"), {"ecu.state", "Invalid (3)"}, {"ecu.flags", "0x000A"}, {"ecu.idle", "?"}}) {
        eSGTextLogProperty row(name, {}, testChannelId(name));
        row.refreshFromLog();
        EXPECT_EQ(row.getValueText(), text);
    }
}
