#include "Engine/Base/Text.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"
#include "UI/Graph/BookmarkEditor.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Project/BookmarkOverviewPanel.h"
#include "UI/Project/ProjectView.h"
#include "UI/Project/SidePanel.h"
#include "UI/Settings/AppSettings.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListHeader.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/dcclient.h>

namespace {

/// The side panel beside the bookmark overview, with two logs of two laps each.
class ProjectPanes : public testing::Test {
protected:
    void SetUp() override
    {
        startEngine();
        ASSERT_TRUE(theProjectManager.createProject(sandbox().path("Spa"), "Spa", eProjectType::Circuit));
        frame = new wxFrame(nullptr, wxID_ANY, "Project", wxDefaultPosition, wxSize(1000, 620));
        side = new eSidePanel(frame);
        overview = new eBookmarkOverviewPanel(frame);
        frame->Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
            const wxSize room = frame->GetClientSize();
            const int width = eSidePanel::wantedWidth(room.x);
            side->SetSize(0, 0, width, room.y);
            overview->SetSize(width, 0, room.x - width, room.y);
        });
        showAndWait(*frame);
        for (const std::uint32_t seed : {1U, 2U}) {
            const wxString path = sandbox().path(seed == 1 ? "a.vdxlog" : "b.vdxlog");
            ASSERT_TRUE(openLog(writeSimulatedLog(path, {.laps = 2, .seed = seed}).path));
        }
        pumpEvents();
    }

    static wxTreeListCtrl2& listOf(const wxWindow* pane) { return *findChildren<wxTreeListCtrl2>(*pane).front(); }

    static void clickCell(const wxWindow* pane, int row, int column, int count = 1)
    {
        pumpEvents();
        wxTreeListCtrl2& list = listOf(pane);
        wxTreeItemId item = list.GetRootItem();
        for (int step = 0; step <= row; ++step)
            item = list.GetNext(item);
        wxRect cell;
        ASSERT_TRUE(list.GetBoundingRect(item, cell));
        const int right = list.GetHeaderWindow()->columnLeft(column + 1);
        clickAt(*list.GetMainWindow(), {right - 10, cell.y + cell.height / 2}, 1, count);
        pumpEvents();
    }

    static void runCommand(wxWindow& pane, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        pane.ProcessWindowEvent(event);
        pumpEvents();
    }

    static void addBookmark(int lap, const wxString& title, eSeverity severity = eSeverity::Information)
    {
        const int start = theLogStore.laps[lap].startTick + 1000;
        theLogStore.addBookmark({.start = start, .end = start + 500, .title = title, .severity = severity, .owner = 0});
    }

    static wxTextCtrl& field(const wxDialog& editor, const wxString& name)
    {
        return dynamic_cast<wxTextCtrl&>(*editor.FindWindow(name));
    }

    wxFrame* frame = nullptr;
    eSidePanel* side = nullptr;
    eBookmarkOverviewPanel* overview = nullptr;
};

// The rows of the log manager.
constexpr int kFirstLapOfA = 2;
constexpr int kLogB = 5;
constexpr int kSecondLapOfB = 8;

}  // namespace

TEST_F(ProjectPanes, ClicksOnTheTogglesCompareAndExcludeLaps)
{
    clickCell(side, kFirstLapOfA, eProjectView::kBaseColumn);
    clickCell(side, kSecondLapOfB, eProjectView::kComparedColumn);
    clickCell(side, kFirstLapOfA - 1, eProjectView::kExcludedColumn);
    clickCell(side, kFirstLapOfA - 1, eProjectView::kBaseColumn);
    EXPECT_TRUE(theLogStore.lapComparisonActive);
    EXPECT_EQ(std::pair(theLogStore.baseLap, theLogStore.comparedLap), std::pair(0, 3));
    EXPECT_TRUE(theExcludedRanges.contains(eExclusionKind::OutLap, 0));
    addBookmark(0, "Lock-up", eSeverity::Warning);
    addBookmark(1, "Traffic");
    addBookmark(3, "Oil pressure", eSeverity::Error);
    refreshBookmarkOverview();
    pumpEvents();
    saveScreenshot(*frame, "panes");

    clickCell(side, kFirstLapOfA, eProjectView::kBaseColumn);
    EXPECT_FALSE(theLogStore.lapComparisonActive);
}

/// A log's path, the tip of its row, stayed over the menu that a right click opened there, hiding "Zoom to log", and
/// afterwards over the lap rows below it. The tip gives way to the menu, and goes when the pointer leaves the list.
TEST_F(ProjectPanes, TheTipOfALogGivesWayToItsMenuAndToThePointersLeaving)
{
    clickCell(side, 0, eProjectView::kNameColumn);
    wxTreeListCtrl2& list = listOf(side);
    wxWindow& rows = *list.GetMainWindow();
    wxRect cell;
    ASSERT_TRUE(list.GetBoundingRect(list.GetSelection(), cell));
    const wxPoint onLog(list.GetHeaderWindow()->columnLeft(1) - 10, cell.y + cell.height / 2);
    const auto tipIs = [&](const wxString& tip) { return waitUntil([&] { return rows.GetToolTipText() == tip; }); };
    const auto namesTheLog = [&] { return waitUntil([&] { return rows.GetToolTipText().EndsWith("a.vdxlog"); }); };

    moveMouse(rows, onLog + wxSize(1, 0));
    ASSERT_TRUE(namesTheLog());
    chooseFromContextMenu(rows, onLog, "Escape");
    pumpEvents();
    EXPECT_EQ(rows.GetToolTipText(), "");

    moveMouse(rows, onLog + wxSize(2, 0));
    ASSERT_TRUE(namesTheLog());
    moveMouse(*frame, {frame->GetClientSize().x - 10, frame->GetClientSize().y - 10});
    EXPECT_TRUE(tipIs(""));
}

TEST_F(ProjectPanes, TheGraphGoesToWhatIsPickedAndLeavesAComparisonThatCannotShowIt)
{
    auto* graph = new eGraphLogWindow(frame);
    graph->SetSize(300, 300, 650, 250);
    const auto visibleLength = [graph] { return graph->canvas().GetSize().x / graph->zoom(); };
    addBookmark(0, "In the base lap");
    addBookmark(2, "Elsewhere");
    refreshBookmarkOverview();

    clickCell(side, kSecondLapOfB, eProjectView::kNameColumn, 2);
    EXPECT_EQ(theLogStore.lapIndexAt(static_cast<int>(graph->cursor())), 3);
    EXPECT_NEAR(visibleLength() / theLogStore.laps[3].duration(), 1.1, 0.2);

    clickCell(side, kFirstLapOfA, eProjectView::kBaseColumn);
    clickCell(side, kSecondLapOfB, eProjectView::kComparedColumn);
    EXPECT_NEAR(visibleLength() / theLogStore.visibleLength(), 1.1, 0.2);
    clickCell(overview, 0, 1);
    EXPECT_TRUE(theLogStore.lapComparisonActive);
    EXPECT_NEAR(theLogStore.absoluteCursorTick(), theLogStore.bookmarks()[0].start, 2);

    clickCell(overview, 1, 1);
    EXPECT_FALSE(theLogStore.lapComparisonActive);
    EXPECT_EQ(graph->cursor(), theLogStore.bookmarks()[1].start);
}

TEST_F(ProjectPanes, TheSelectionFollowsAMovedLog)
{
    clickCell(side, kLogB, eProjectView::kNameColumn);
    runCommand(side->logManager(), eProjectView::kMoveUp);
    runCommand(side->logManager(), eProjectView::kMoveUp);
    EXPECT_EQ(logNamesText(), "b.vdxlog, a.vdxlog");
    EXPECT_EQ(listOf(side).GetItemText(listOf(side).GetSelection()), "A: b.vdxlog");

    runCommand(side->logManager(), eProjectView::kRemove);
    runCommand(side->logManager(), eProjectView::kRemove);
    EXPECT_EQ(logNamesText(), "a.vdxlog");
    EXPECT_EQ(listOf(side).GetCount(), 5U);
}

TEST_F(ProjectPanes, ALogManagerThatShrinksUnderItsSelectionReadsOnlyItsOwnRows)
{
    wxTreeListCtrl2& list = listOf(side);
    const int rows = static_cast<int>(list.GetCount());
    ASSERT_EQ(rows, 10);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        if (theLogStore.fileCount() < 2) {
            ASSERT_TRUE(theProjectManager.clearLogs());
            for (const char* name : {"a.vdxlog", "b.vdxlog"})
                ASSERT_TRUE(openLog(sandbox().path(name)));
            pumpEvents();
        }
        clickCell(side, row, eProjectView::kNameColumn);
        const int events = [&] {
            int count = 0;
            const auto counter = [&](wxTreeEvent& event) {
                ++count;
                event.Skip();
            };
            list.Bind(wxEVT_TREE_SEL_CHANGED, counter);
            if (row % 2 == 0)
                EXPECT_TRUE(theProjectManager.clearLogs());
            else
                EXPECT_TRUE(theProjectManager.removeLog(0));
            side->logManager().rebuildIfStale();
            list.Unbind(wxEVT_TREE_SEL_CHANGED, counter);
            return count;
        }();
        EXPECT_EQ(events, 0) << "a refill selects nothing on its way";
        pumpEvents();
        if (list.GetCount() > 0)
            clickCell(side, 0, eProjectView::kNameColumn);
    }
}

TEST_F(ProjectPanes, TheSidePanelIsDraggedWiderAndCollapses)
{
    const int edge = side->GetSize().x - 2;
    dragMouse(*side, {edge, 200}, {edge + 30, 200});
    EXPECT_NEAR(side->GetSize().x, edge + 30, 4);
    // Never wider than a share of the frame; its list scrolls to the rest.
    dragMouse(*side, {edge + 30, 200}, {edge + 400, 200});
    EXPECT_LE(side->GetSize().x, frame->GetClientSize().x / 3);
    EXPECT_GT(side->GetSize().x, edge + 30);

    theAppSettings.sidePanelShow = false;
    side->setCollapsed();
    frame->SendSizeEvent();
    pumpEvents();
    saveScreenshot(*frame, "collapsed");
    bool reachedFrame = false;
    frame->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { reachedFrame = true; }, kSidePanelButtonId);
    clickAt(*side, {side->GetSize().x / 2, 20});
    EXPECT_TRUE(reachedFrame);
}

/// Dragged as narrow as it goes, the log manager still shows each of its columns whole: the toggles keep their room
/// and the names of the laps keep a letter and an ellipsis.
TEST_F(ProjectPanes, TheNarrowestSidePanelShowsEveryColumnOfTheLogManager)
{
    const int edge = side->GetSize().x - 2;
    dragMouse(*side, {edge, 200}, {10, 200});
    pumpEvents();
    const wxTreeListCtrl2& list = listOf(side);
    int columns = 0;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        columns += list.GetColumnWidth(column);
    EXPECT_LE(columns, list.GetMainWindow()->GetClientSize().x);
    wxClientDC dc(list.GetMainWindow());
    const int lapName = 2 * list.GetIndent() + dc.GetTextExtent("L...").x;
    EXPECT_GE(list.GetColumnWidth(0), lapName);
    saveScreenshot(*side, "narrowest");
}

TEST_F(ProjectPanes, TheOverviewEditsAndDeletesTheBookmarkOfItsRow)
{
    addBookmark(3, "Late");
    addBookmark(2, "Early");
    refreshBookmarkOverview();
    clickCell(overview, 0, 1);

    onNextDialog([](wxDialog& editor) {
        EXPECT_EQ(field(editor, "Title").GetValue(), "Early");
        field(editor, "Title").SetValue("Mine");
        field(editor, "Start").SetValue("0:10,5");
        for (const char* end : {"10", "59:00", "soon", "-0:20", ""}) {
            field(editor, "End").SetValue(end);
            EXPECT_FALSE(editor.FindWindow(wxID_OK)->IsEnabled()) << end;
        }
        field(editor, "End").SetValue("1:01");
        pressButton(editor, wxID_OK);
    });
    runCommand(*overview, eBookmarkOverviewPanel::kEdit);
    const int origin = theLogStore.loadedFiles[1].span.startTick;
    EXPECT_EQ(theLogStore.bookmarks()[1], (eBookmark{.start = origin + 5250, .end = origin + 30500, .title = "Mine"}));

    ASSERT_TRUE(waitUntil([this] { return frame->IsActive(); }));
    pressKeys("Delete");
    ASSERT_EQ(theLogStore.bookmarks().size(), 1U);
    EXPECT_EQ(theLogStore.bookmarks()[0].title, "Late");
}

/// A side file may give a bookmark a title and a text of millions of characters, which the toolkit would lay out whole
/// to measure them: the list and the editor show their start, which the editor cannot change, and the bookmark keeps
/// them whole.
TEST_F(ProjectPanes, TheOverviewAndTheEditorShowTheStartOfTextsOfMillionsOfCharactersAndKeepThemWhole)
{
    const wxString title(1'000'000, 't');
    const wxString text(1'000'000, 'x');
    const int start = theLogStore.laps[1].startTick + 1000;
    theLogStore.addBookmark({.start = start, .end = start + 500, .title = title, .text = text});
    refreshBookmarkOverview();
    pumpEvents();
    wxTreeListCtrl2& list = listOf(overview);
    wxTreeItemIdValue cookie = nullptr;
    const wxTreeItemId row = list.GetFirstChild(list.GetRootItem(), cookie);
    ASSERT_TRUE(row.IsOk());
    const wxString shownTitle = list.GetItemText(row, 1);
    const wxString shownText = list.GetItemText(row, list.GetColumnCount() - 1);
    EXPECT_TRUE(shownTitle.StartsWith("ttt") && shownTitle.length() <= kLongestScreenLine);
    EXPECT_TRUE(shownText.StartsWith("xxx") && shownText.length() <= kLongestScreenLine);

    clickCell(overview, 0, 1);
    onNextDialog([](wxDialog& editor) {
        for (const char* name : {"Title", "Text"}) {
            const wxTextCtrl& shown = field(editor, name);
            EXPECT_TRUE(shown.GetValue().length() <= kLongestScreenLine && !shown.IsEditable()) << name;
        }
        EXPECT_TRUE(field(editor, "End").IsEditable());
        pressButton(editor, wxID_OK);
    });
    runCommand(*overview, eBookmarkOverviewPanel::kEdit);
    ASSERT_EQ(theLogStore.bookmarks().size(), 1U);
    EXPECT_TRUE(theLogStore.bookmarks()[0].title == title);
    EXPECT_TRUE(theLogStore.bookmarks()[0].text == text);
}

TEST_F(ProjectPanes, TheOverviewsTextColumnFitsItsLongestTextAndTheScrollBarReachesItsEnd)
{
    const wxString text = "Compare the braking point with the best lap: the car turns in late and loses the apex";
    const int start = theLogStore.laps[1].startTick + 1000;
    theLogStore.addBookmark({.start = start, .end = start + 500, .title = "Turn 1", .text = text});
    refreshBookmarkOverview();
    pumpEvents();
    wxTreeListCtrl2& list = listOf(overview);
    const int column = list.GetColumnCount() - 1;
    wxClientDC dc(list.GetMainWindow());
    dc.SetFont(list.GetMainWindow()->GetFont());
    ASSERT_GT(dc.GetTextExtent(text).x, list.GetMainWindow()->GetClientSize().x / 2) << "the pane shows it cut";
    EXPECT_GE(list.GetColumnWidth(column), dc.GetTextExtent(text).x);
    int columnsWidth = 0;
    for (int each = 0; each < list.GetColumnCount(); ++each)
        columnsWidth += list.GetColumnWidth(each);
    wxTreeListMainWindow2& rows = *list.GetMainWindow();
    EXPECT_GE(rows.GetVirtualSize().x, columnsWidth) << "the scroll bar reaches the text's end";

    // A new, shorter text narrows the column again.
    eBookmark edited = theLogStore.bookmarks()[0];
    edited.text = "Late";
    theLogStore.moveBookmark(0, edited);
    refreshBookmarkOverview();
    pumpEvents();
    EXPECT_LT(list.GetColumnWidth(column), dc.GetTextExtent(text).x);
}

TEST_F(ProjectPanes, TheOverviewKeepsItsPlaceAmongThousandsOfRows)
{
    for (int count = 0; count < 5000; ++count)
        addBookmark(1, "Many");
    refreshBookmarkOverview();
    pumpEvents();
    wxTreeListMainWindow2& rows = *listOf(overview).GetMainWindow();
    rows.Scroll(0, 3000);
    theLogStore.deleteBookmark(0);
    pumpEvents();
    EXPECT_EQ(listOf(overview).GetCount(), 4999U);
    EXPECT_EQ(rows.GetViewStart().y, 3000);
}

TEST_F(ProjectPanes, ANewBookmarkStaysInItsLogOrCountsFromTheComparedLaps)
{
    const int endOfA = theLogStore.loadedFiles[0].span.endTick;
    {
        const eBookmarkEditor editor = eBookmarkEditor::eBookmarkEditorForRange(frame, 77, theLogStore.tickCount);
        EXPECT_EQ(editor.getBookmark(), (eBookmark{.start = 77, .end = endOfA}));
        EXPECT_FALSE(editor.FindWindow("Attach to lap"));
    }
    toggleLapRole(2, eLapRole::Base);
    toggleLapRole(3, eLapRole::Compared);
    eBookmarkEditor editor = eBookmarkEditor::eBookmarkEditorForRange(frame, 100, 900);
    onNextDialog([](wxDialog& dialog) {
        saveScreenshot(dialog, "editor");
        findChildren<wxChoice>(dialog).back()->SetStringSelection("White Lap");
        pressButton(dialog, wxID_OK);
    });
    ASSERT_EQ(editor.ShowModal(), wxID_OK);
    EXPECT_EQ(editor.getBookmark(), (eBookmark{.start = 100, .end = 900}));
    EXPECT_EQ(editor.getLapAttachment(), eLapAttachment::WhiteLap);
}
