#include "UI/Project/BookmarkOverviewPanel.h"

#include "Engine/Base/Text.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/Project/LogRows.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/BookmarkEditor.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Panes/CommandIds.h"
#include "UI/Project/GraphNavigation.h"
#include "UI/Project/Lists.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/TreeList/TreeListHeader.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr int kTextColumn = 6;
constexpr std::array<eListColumn, 7> kColumns{{
    {"Severity", 115},
    {"Title", 150},
    {"Log", 40, wxALIGN_CENTER},
    {"Lap", 40, wxALIGN_CENTER},
    {"Time", 80, wxALIGN_RIGHT},
    {"Duration", 85, wxALIGN_CENTER},
    {"Text", 100, wxALIGN_LEFT, 0, false, true},
}};

/// As much of it as the list can show.
wxString oneLine(const wxString& text)
{
    wxString line = elidedEnd(text);
    line.Replace("\n", " ");
    return line;
}

}  // namespace

eBookmarkOverviewPanel::eBookmarkOverviewPanel(wxWindow* parent)
    : eContainerPane(parent, "Bookmark Overview", "bookmark")
{
    setRebuildTriggers({eChange::Bookmarks, eChange::Laps, eChange::Project});
    addTool(kEvaluateReports, "Evaluate reports", "evaluateAllReports", [] { theReportManager.runAll(true); });
    addTool(kShowMathsEditor, "Show Maths Editor", "mathTree", [] { postFrameCommand(kCommandMathsEditor); });
    // The bookmark's tools are a group of their own, which a narrow pane puts on a line below the reports' tools.
    startToolGroup();
    addTool(kEdit, "Edit bookmark", "properties", [this] { editSelected(); });
    addTool(kDelete, "Delete bookmark", "lqx_delete", [this] { deleteSelected(); });

    m_list = makeList(this, kColumns, kTextColumn);
    setContent(m_list);
    m_list->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { showSelected(); });
    m_list->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { editSelected(); });
    m_list->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent&) { showMenu(); });
    m_list->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        // A click on the selected row changes no selection, but the graph may have moved on since.
        if (m_list->IsSelected(m_list->GetMainWindow()->hitTest(event.GetPosition()).item))
            showSelected();
        event.Skip();
    });
    m_list->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& event) {
        if (event.GetKeyCode() == WXK_DELETE)
            deleteSelected();
        else
            event.Skip();
    });
    // In a pane too low for the list's scroll bars beside its titles, the pane scrolls, and the list keeps them.
    scrollBelowCaption(
        [this] { return m_list->GetHeaderWindow()->GetSize().y + leastHeightForScrollBars(*m_list->GetMainWindow()); });
    eBookmarkOverviewPanel::applyColourScheme();
}

void eBookmarkOverviewPanel::applyColourScheme()
{
    eContainerPane::applyColourScheme();
    applyListColours(*m_list);
    // By the value of `eSeverity`.
    setListImages(*m_list, std::array{theIconRegistry.getBitmap("filledMarker"), theIconRegistry.getBitmap("warning"),
                                      theIconRegistry.getBitmap("statusError")});
}

/// The selection keeps its position, so that deleting moves on to the next bookmark.
void eBookmarkOverviewPanel::rebuild(eChangeSet)
{
    const std::vector<eBookmarkRow> rows = listBookmarkRows();
    const int selected = std::min(listRowOf(*m_list, m_list->GetSelection()), static_cast<int>(rows.size()) - 1);
    m_bookmarkOfRow.clear();
    refillList(*m_list, [&](const wxTreeItemId& root) {
        for (const eBookmarkRow& row : rows) {
            const eBookmark& bookmark = theLogStore.bookmarks()[row.index];
            const int severity = static_cast<int>(bookmark.severity);
            const int position = static_cast<int>(m_bookmarkOfRow.size());
            const wxTreeItemId item = appendListRow(*m_list, root, position,
                                                    {kSeverityNames[severity], oneLine(bookmark.title), row.log,
                                                     row.lap, row.time, row.duration, oneLine(bookmark.text)});
            m_list->SetItemImage(item, 0, severity);
            m_bookmarkOfRow.push_back(row.index);
            if (position == selected)
                m_list->SelectItem(item);
        }
    });
    // The text column fits the longest text, so that the scroll bar reaches its end.
    fitListColumns(*m_list);
    updateTools();
}

int eBookmarkOverviewPanel::selectedBookmark()
{
    rebuildIfStale();
    const int position = listRowOf(*m_list, m_list->GetSelection());
    return position < 0 || isStale() ? -1 : m_bookmarkOfRow[position];
}

void eBookmarkOverviewPanel::updateTools()
{
    for (const int command : {kEdit, kDelete})
        toolBarWith(command).EnableTool(command, m_list->GetSelection().IsOk());
}

void eBookmarkOverviewPanel::showSelected()
{
    updateTools();
    if (const int index = selectedBookmark(); index >= 0)
        showBookmarkInGraph(theLogStore.bookmarks()[index]);
}

void eBookmarkOverviewPanel::editSelected()
{
    if (const int index = selectedBookmark(); index >= 0)
        editStoredBookmark(mainWindow(), index);
}

void eBookmarkOverviewPanel::deleteSelected()
{
    if (const int index = selectedBookmark(); index >= 0)
        theLogStore.deleteBookmark(index);
}

void eBookmarkOverviewPanel::showMenu()
{
    if (selectedBookmark() < 0)
        return;
    wxMenu menu;
    appendMenuItem(menu, kEdit, "Edit bookmark", "properties");
    appendMenuItem(menu, kDelete, "Delete bookmark", "lqx_delete");
    PopupMenu(&menu);
}
