#include "UI/Analysis/TableView.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LogOrder.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/PropertyRows.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "Support/TestLaps.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Analysis/ScatterPlotWindow.h"
#include "UI/Analysis/TableDrawer.h"
#include "UI/Analysis/TablePainter.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"

#include <gmock/gmock.h>
#include <wx/clipbrd.h>
#include <wx/toolbar.h>

namespace {

constexpr int kMeanTool = 25359;
constexpr int kCountTool = 25361;

/// Three columns of "ecu.rpm" by two rows of "ecu.map". Nearly all samples lie in the upper row.
const ePaneSettings::Entries kSettings{{"axisX", "ecu.rpm"},      {"interpTypeX", "0"}, {"minValueX", "0.00"},
                                       {"maxValueX", "2400.00"},  {"stepX", "1200.00"}, {"numOfBinsX", "3"},
                                       {"axisY", "ecu.map"},      {"interpTypeY", "1"}, {"minValueY", "20.00"},
                                       {"maxValueY", "50.00"},    {"stepY", "30.00"},   {"numOfBinsY", "2"},
                                       {"zChannel", "ecu.speed"}, {"parameter", "1"},   {"gradient", "2"}};

class TableView : public testing::Test {
protected:
    TableView() { addTwoLapLog(); }

    eTableView& open(const ePaneSettings::Entries& settings = kSettings)
    {
        return host.add<eTableView>("TableBuilder", settings);
    }

    static wxPoint centreOf(const eTableView& pane, eCellPosition cell)
    {
        const wxRect rect = pane.drawer().layout().cellRect(cell);
        return rect.GetPosition() + rect.GetSize() / 2;
    }

    static wxString clipboardText()
    {
        const wxClipboardLocker opened;
        wxTextDataObject text;
        return wxTheClipboard->GetData(text) ? text.GetText() : wxString();
    }

    ePaneHost host;
};

TEST(TableLayout, TheHeadersGrowOnlyUpToTheirLimit)
{
    const eTableLayout layout({0, 0, 300, 300}, 2, 2);
    EXPECT_EQ(layout.cellRect({0, 0}), wxRect(100, 125, 100, 125));
    EXPECT_EQ(layout.columnLabelRect(1), wxRect(200, 250, 100, 50));
    EXPECT_EQ(layout.fractionToPixel({0, 1}), wxPoint(150, 63));
    EXPECT_EQ(layout.fractionToPixel({1e12, -1}), wxPoint(300, 250));
    EXPECT_EQ(layout.cellAt({299, 0}), (eCellPosition{1, 1}));
    EXPECT_FALSE(layout.cellAt({99, 100}));
    EXPECT_FALSE(layout.cellAt({150, 250}));
    EXPECT_FALSE(eTableLayout({0, 0, 300, 300}, 0, 2).cellAt({150, 100}));
    EXPECT_FALSE(eTableLayout({0, 0, 2, 2}, 2, 2).cellAt({1, 1}));
}

TEST_F(TableView, KeepsAFineStepThatTwoDecimalsWouldChange)
{
    ePaneSettings::Entries settings = kSettings;
    settings["minValueY"] = "0.80";
    settings["maxValueY"] = "1.20";
    settings["stepY"] = "0.025";
    settings["numOfBinsY"] = "17";
    settings["minValueX"] = "-0.004";
    EXPECT_EQ(open(settings).currentSettings().entries(), settings);
}

TEST_F(TableView, KeepsItsSettingsAndFollowsToolsAndExclusions)
{
    eTableView& pane = open();
    const eTableGrid& grid = pane.drawer().grid();
    EXPECT_EQ(pane.currentSettings().entries(), kSettings);
    EXPECT_EQ(grid.columnLabels, (std::vector<wxString>{"0", "1200", "2400"}));
    EXPECT_EQ(grid.cellText(1, 1), "36");

    sendCommand(pane, kCountTool);
    EXPECT_EQ(grid.cellText(1, 1), "3000");
    EXPECT_FALSE(findChildren<wxToolBar>(pane)[1]->GetToolState(kMeanTool));
    saveScreenshot(pane, "table-builder");

    theExcludedRanges.excludeLap(1);
    refreshAllViews();
    pumpEvents();
    EXPECT_EQ(grid.cellText(1, 1), "1251");

    chooseFromContextMenu(pane.drawer(), {5, 5}, "Down Down Return");
    ASSERT_TRUE(waitUntil([&] { return grid.rowCount() == 3; }));
    EXPECT_EQ(pane.currentSettings().getString("interpTypeX"), "1");
    setColourScheme(false);
    pane.applyColourScheme();
    pumpEvents();
    saveScreenshot(pane, "table-builder-light");
}

TEST_F(TableView, CellsAreSelectedAndCopiedWithMouseAndKeys)
{
    eTableView& pane = open();
    const eTableSelection& selection = pane.drawer().selection();
    dragMouse(pane.drawer(), centreOf(pane, {2, 1}), centreOf(pane, {1, 0}));
    EXPECT_EQ(selection.block(), (eCellBlock{1, 2, 0, 1}));

    pressKeys("Left Left Up shift+Right shift+Up ctrl+c");
    EXPECT_EQ(selection.block(), (eCellBlock{0, 1, 1, 1}));
    EXPECT_THAT(clipboardText().ToStdString(), testing::MatchesRegex("36\t36\t\r?\n"));
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(kTableClipboardType)));

    pressKeys("ctrl+a");
    sendCommand(pane, kSwapAxesId);
    EXPECT_EQ(selection.block(), (eCellBlock{0, 1, 0, 1}));
}

TEST_F(TableView, MarksTheCursorOfBothLapsAndItsTraceWhilePlaying)
{
    eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
    const eTableMarkers& markers = open().drawer().markers();
    graph.setCursorPosition(60 * kTicksPerSecond);
    ePaneHost::beat();
    EXPECT_EQ(markers.cursor, (eTableFractions{0.25, 1}));
    EXPECT_FALSE(markers.compared);

    compareTwoLaps(eXAxisMode::Time);
    theExcludedRanges.excludeOutLap(0);
    refreshAllViews();
    pumpEvents();
    graph.setCursorPosition(2 * kTicksPerSecond);
    ePaneHost::beat();
    EXPECT_EQ(markers.cursor, (eTableFractions{0.05, 1}));
    EXPECT_EQ(markers.compared, (eTableFractions{1120.0 / 2400, 1}));

    eTableMarkers traced = markers;
    for (int step = 0; step < 12; ++step)
        traced.advanceTrace(true);
    EXPECT_EQ(traced.trace.size(), 10U);
    traced.advanceTrace(false);
    EXPECT_TRUE(traced.trace.empty());
}

TEST_F(TableView, TheDialogKeepsStepAndPointsConsistentAndRefusesBadAxes)
{
    eTableView& pane = open({});
    onNextDialog([](wxDialog& dialog) {
        const auto refusal = [&] {
            pressButton(dialog, wxID_OK);
            return std::exchange(sandbox().user.messages, {});
        };
        using testing::ElementsAre;
        edit(dialog, "X channel", "ecu.rpm");
        EXPECT_EQ(rowOf(dialog, "X points").gridProperty->GetValue().GetLong(), 2401);
        EXPECT_THAT(refusal(), ElementsAre("X axis - Too many points (max 32)."));
        edit(dialog, "X step", 0.0);
        EXPECT_THAT(refusal(), ElementsAre("X axis - Please specify step."));
        edit(dialog, "X step", 5000.0);
        EXPECT_THAT(refusal(), ElementsAre("X axis - Not enough points (a least 2)."));
        edit(dialog, "X step", 800.0);

        edit(dialog, "Y creation type", 1);
        edit(dialog, "Y max value", 0.0);
        EXPECT_THAT(refusal(), ElementsAre("Y axis - Axis minimum value has to be lower than maximum!"));
        edit(dialog, "Y max value", 10.0);
        edit(dialog, "Y points", 5);
        edit(dialog, "Channel", "ecu.rpm");
        edit(dialog, "Discard samples below", true);
        edit(dialog, "below value", 500.0);
        saveScreenshot(dialog, "table-builder-dialog");
        pressButton(dialog, wxID_OK);
    });
    sendCommand(pane, kPanelPropertiesId);
    EXPECT_EQ(pane.currentSettings().getString("numOfBinsX"), "4");
    EXPECT_EQ(pane.currentSettings().getString("stepY"), "2.50");
    EXPECT_EQ(pane.drawer().grid().cellText(0, 0), "");
    EXPECT_EQ(pane.drawer().grid().cellText(0, 1), "849");
}

TEST_F(TableView, GeneratesAScatterPlotOfItsAxes)
{
    registerPaneKind<eScatterPlotWindow>("ScatterPlot");
    sendCommand(open(), eTableView::kScatterPlotId);
    const auto plots = findChildren<eScatterPlotWindow>(host.frame());
    ASSERT_EQ(plots.size(), 1U);
    EXPECT_THAT(plots[0]->currentSettings().entries(),
                testing::IsSupersetOf(ePaneSettings::Entries{
                    {"axisX", "ecu.rpm"}, {"autoscaleY", "0"}, {"minY", "20.00"}, {"axisZ", "ecu.speed"}}));
}

TEST_F(TableView, SurvivesAbsurdSettingsNoRoomAndTheLossOfItsLog)
{
    ePaneSettings::Entries settings = kSettings;
    settings["maxValueX"] = "1e300";
    settings["stepX"] = "-1";
    settings["numOfBinsY"] = "2000000000";
    settings["gradient"] = "77";
    eTableView& pane = open(settings);
    EXPECT_EQ(pane.drawer().grid().cells.size(), 32U * 32);

    pane.drawer().SetSize(1, 1);
    pumpEvents();
    pane.Layout();
    removeLogWithLaps(0);
    ePaneHost::beat();
    pumpEvents();
    EXPECT_EQ(pane.drawer().grid().cells.size(), 1U);
    EXPECT_EQ(pane.currentSettings().getString("axisX"), "ecu.rpm");
}

}  // namespace

TEST_F(TableView, ANarrowTableShortensItsChannelNamesInPlaceOfCuttingThem)
{
    const eTableView& pane = open();
    eTablePicture picture;
    picture.grid = pane.drawer().grid();
    picture.x = {"ecu.rpm, the engine's speed [rpm]", *wxWHITE, {"0", "9000"}};
    picture.y = {"ecu.map, the manifold's pressure [kPa]", *wxWHITE, {"0", "300"}};
    picture.z = {"ecu.speed, the car's speed [km/h]", *wxWHITE, {"0", "300"}};
    for (const int width : {150, 300}) {
        const wxSize size(width, 300);
        ASSERT_FALSE(picture.layoutIn(size).isEmpty()) << width;
        eRecordingDC dc(size);
        paintTable(dc, size, picture, {});
        const auto strip = [&](const char* start) {
            const auto found = std::ranges::find_if(
                dc.drawnTexts(), [&](const eDrawnText& text) { return text.text.StartsWith(start); });
            return found == dc.drawnTexts().end() ? eDrawnText{} : *found;
        };
        for (const char* start : {"ecu.rpm", "ecu.speed"}) {
            const eDrawnText text = strip(start);
            EXPECT_TRUE(text.text.EndsWith("...")) << text.text << " in " << width;
            EXPECT_GE(text.rect.x, 0) << start << " in " << width;
            EXPECT_LE(text.rect.GetRight(), width - 1) << start << " in " << width;
        }
    }
}

/// A pane lower than the names above and below the table, its column labels and a row: the pane scrolls, and the
/// table keeps a row in sight between the names, in place of laying them over each other.
TEST_F(TableView, ALowPaneScrollsRatherThanLayTheChannelNamesOverEachOther)
{
    useTextScale(144);
    const eTableView& pane = open();
    for (const int height : {80, 140, 200}) {
        const int around = host.frame().GetClientSize().y - pane.GetSize().y;
        host.frame().SetClientSize(600, height + around);
        (void)waitUntil([&] { return pane.GetSize().y == height; });
        for (int turn = 0; turn < 5; ++turn)
            pumpEvents();
        const eTableLayout layout = pane.drawer().layout();
        ASSERT_FALSE(layout.isEmpty()) << height;
        EXPECT_GE(layout.rowsView().height, layout.cellRect({}).height) << height;
    }
    useTextScale(96);
}

TEST_F(TableView, ASmallTableScrollsItsColumnsAndRowsRatherThanShrinkItsValues)
{
    const eTableView& pane = open();
    eTablePicture picture;
    picture.grid = pane.drawer().grid();
    picture.y = {"ecu.map [kPa]", *wxWHITE, {"0.0", "300.0"}};
    picture.z = {"ecu.speed [km/h]", *wxWHITE, {"0.0", "300.0"}};
    picture.x = {"ecu.rpm [rpm]", *wxWHITE, {"0", "9000"}};
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    picture.room = leastRoom(measure, picture);
    measure.SetFont(wxFontInfo(kLegibleTableFontSize));
    const int legibleHeight = measure.GetTextExtent("0").y;
    const auto isValue = [&](const wxString& text) {
        return std::ranges::find(picture.grid.cells, text, &eTableCell::text) != picture.grid.cells.end();
    };

    // Too narrow, too low, both, neither.
    for (const wxSize size : {wxSize(90, 300), wxSize(900, 100), wxSize(90, 100), wxSize(900, 300)}) {
        const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y);
        const eTableLayout unscrolled = picture.layoutIn(size);
        const wxSize range = unscrolled.scrollRange();
        EXPECT_EQ(range.x > 0, size.x < 900) << where;
        EXPECT_EQ(range.y > 0, size.y < 300) << where;
        if (range == wxSize())  // the cells share the room as they always did
            EXPECT_EQ(unscrolled.cellRect({}), eTablePicture{picture.grid}.layoutIn(size).cellRect({})) << where;

        for (const wxPoint scroll : {wxPoint(), wxPoint(range.x, range.y)}) {
            const eTableLayout layout = picture.layoutIn(size, scroll);
            EXPECT_GE(layout.cellRect({}).width, picture.room.cellWidth) << where;
            EXPECT_GE(layout.cellRect({}).height, picture.room.cellHeight) << where;
            eRecordingDC dc(size);
            paintTable(dc, size, picture, {}, scroll);
            int values = 0;
            for (const eDrawnText& text : dc.drawnTexts()) {
                if (!isValue(text.text))
                    continue;
                ++values;
                EXPECT_GE(text.rect.height, legibleHeight) << text.text << " in " << where;
            }
            EXPECT_GT(values, 0) << where << " scrolled " << scroll.x << "," << scroll.y;
            // The last column comes into view at the scroll's end, the top row at its start and the lowest at its end.
            const eCellPosition seen{scroll.x == range.x ? picture.grid.columnCount() - 1 : 0,
                                     scroll.y == 0 ? picture.grid.rowCount() - 1 : 0};
            const wxRect cell = layout.cellRect(seen);
            EXPECT_TRUE(layout.cellsView().Contains(cell)) << where;
            EXPECT_EQ(layout.cellAt(cell.GetPosition() + cell.GetSize() / 2), seen) << where;
            // A cell scrolled under the labels cannot be hit.
            const wxPoint inRowLabels = layout.rowLabelRect(0).GetPosition() + wxPoint(2, 2);
            const wxPoint inColumnLabels = layout.columnLabelRect(0).GetPosition() + wxPoint(2, 2);
            EXPECT_FALSE(layout.cellAt(inRowLabels)) << where;
            EXPECT_FALSE(layout.cellAt(inColumnLabels)) << where;
        }
    }
}

namespace {

/// The demo's table painted at 400 x 300, before and after the cursor's markers are drawn over it.
struct eMarkedTable {
    eTableLayout layout;
    std::vector<wxRect> written;
    wxImage before;
    wxImage after;

    /// How many pixels of the area the markers changed.
    [[nodiscard]] int changedIn(const wxRect& area) const
    {
        int changed = 0;
        for (int y = area.y; y <= area.GetBottom(); ++y) {
            for (int x = area.x; x <= area.GetRight(); ++x) {
                changed += before.GetRed(x, y) != after.GetRed(x, y) || before.GetGreen(x, y) != after.GetGreen(x, y) ||
                           before.GetBlue(x, y) != after.GetBlue(x, y);
            }
        }
        return changed;
    }
};

eMarkedTable markedTable(const eTableView& pane, const eTableMarkers& markers)
{
    eTablePicture picture;
    picture.grid = pane.drawer().grid();
    const wxSize size(400, 300);
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    eMarkedTable table{picture.layoutIn(size), paintTable(dc, size, picture, {}), {}, {}};
    dc.SelectObject(wxNullBitmap);
    table.before = bitmap.ConvertToImage();
    dc.SelectObject(bitmap);
    drawCursorMarker(dc, table.layout, markers, table.written);
    dc.SelectObject(wxNullBitmap);
    table.after = bitmap.ConvertToImage();
    return table;
}

}  // namespace

TEST_F(TableView, TheCursorsCrossHairLeavesTheValuesClear)
{
    // Through the centre of the first cell and on the values of its row and column, in both laps' colours.
    const eMarkedTable table = markedTable(open(), {eTableFractions{0, 1}, eTableFractions{0.5, 0}, {}});
    ASSERT_FALSE(table.written.empty());
    for (const wxRect& text : table.written)
        EXPECT_EQ(table.changedIn(text), 0) << text.x << "," << text.y;
    EXPECT_GT(table.changedIn(table.layout.bodyRect()), 0);
}

TEST_F(TableView, TheCurrentCellIsFramedInEitherSchemeAndABlankTableHasNoFrame)
{
    const eTablePicture filled{open().drawer().grid()};
    const eTablePicture blank{open({}).drawer().grid()};
    ASSERT_EQ(blank.grid.cells.size(), 1U);
    const wxSize size(400, 300);
    for (const bool dark : {true, false}) {
        setColourScheme(dark);
        for (const eTablePicture* picture : {&filled, &blank}) {
            wxBitmap bitmap(size, 24);
            {
                wxMemoryDC dc(bitmap);
                paintTable(dc, size, *picture, {});
            }
            const wxImage image = bitmap.ConvertToImage();
            // Beside the grid line on the frame's left edge, against the scheme's background.
            const wxRect cell = picture->layoutIn(size).cellRect({});
            const wxPoint edge(cell.x + 1, cell.y + cell.height / 2);
            const eRgb frame{image.GetRed(edge.x, edge.y), image.GetGreen(edge.x, edge.y),
                             image.GetBlue(edge.x, edge.y)};
            const double contrast = contrastRatio(frame, kWindowBackground.rgb());
            if (picture == &blank)
                EXPECT_LT(contrast, 1.5) << (dark ? "dark" : "light");
            else
                EXPECT_GE(contrast, 3.0) << (dark ? "dark" : "light");
        }
    }
    setColourScheme(true);
}

/// A dash that stops just before "55.7" at the height of its middle would read as "-55.7". The cursor's guide line
/// leaves a digit's width clear before every value it passes, so that no value seems negative.
TEST_F(TableView, TheCursorsGuideLineDoesNotReadAsAMinusSign)
{
    // Across the row of the first cell, through the middle of its values.
    const eMarkedTable table = markedTable(open(), {eTableFractions{0, 1}, {}, {}});
    ASSERT_FALSE(table.written.empty());
    const int lineY = table.layout.fractionToPixel(eTableFractions{0, 1}).y;
    int crossed = 0;
    for (const wxRect& text : table.written) {
        if (lineY < text.y || lineY > text.GetBottom() || !table.layout.cellsView().Contains(text))
            continue;
        ++crossed;
        // A digit is about half as wide as its line is high.
        const int digit = text.height / 2;
        const int left = std::max(text.x - digit, 0);
        EXPECT_EQ(table.changedIn(wxRect(left, text.y, text.x - left, text.height)), 0)
            << "before the value at " << text.x << "," << text.y << ", a digit " << digit << " wide";
    }
    EXPECT_GT(crossed, 0);
}
