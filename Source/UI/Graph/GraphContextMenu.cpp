#include "UI/Graph/GraphContextMenu.h"

#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/BookmarkEditor.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphDialogs.h"
#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Theme/WindowTools.h"

namespace {

enum eMenuId {
    kFitYAxis = 8211,
    kFitAllYAxes = 8212,
    kAutoscaleAll = 8213,
    kCreateGraph = 8331,
    kRemoveGraph = 8332,
    kRemoveChannel = 8333,
    kChangeChannel = 8334,
    kInsertChannels = 8335,
    kChannelProperties = 8336,
    kAxisProperties = 8337,
    kToggleAutoscale = 8338,
    kToggleHide = 8339,
    kIncreaseLineWidth = 8343,
    kDecreaseLineWidth = 8344,
    kToggleGrid = 8345,
    kToggleLineStyle = 8346,
    kFindMinimum = 8347,
    kFindMaximum = 8348,
    kAddBookmark = 8349,
    kDeleteBookmark = 8350,
    kEditBookmark = 8351,
    kMoveUp = 25109,
    kMoveDown = 25110,
};

}  // namespace

eGraphContextMenu::eGraphContextMenu(eGraphLogWindow& window, int bookmark) : m_window(window)
{
    addGraphItems();
    m_menu.AppendSeparator();
    addDisplayItems();
    m_menu.AppendSeparator();
    addValueItems(bookmark);
}

void eGraphContextMenu::add(int id, const wxString& label, eKey action, bool enabled, std::function<void()> command)
{
    appendMenuItem(m_menu, id, label, {}, action, id == kToggleGrid)->Enable(enabled);
    if (enabled)
        m_commands[id] = command ? std::move(command) : [this, action] { m_window.perform(action); };
}

void eGraphContextMenu::addGraphItems()
{
    const eGraphLogDrawer& drawer = *m_window.canvas().activeDrawer();
    eGraphTab& tab = drawer.tab();
    const int graph = drawer.selectedGraph();
    const bool hasGraphs = !tab.graphs.empty();

    add(kChangeChannel, "Change channel", eKEY_GRAPH_LOG_CHANGE_CHANNEL, hasGraphs);
    add(kCreateGraph, "Create new graph", eKEY_GRAPH_LOG_CREATE_GRAPH, true,
        [&tab, before = drawer.upperHalf()] { askToCreateGraph(tab, before); });
    add(kInsertChannels, "Insert channels", eKEY_GRAPH_LOG_INSERT_GRAPH, hasGraphs);
    m_menu.AppendSeparator();
    add(kRemoveGraph, "Remove graph", eKEY_GRAPH_LOG_DELETE_GRAPH, tab.isGraph(graph), [&tab, graph] {
        tab.setCurrent(graph, 0);
        tab.removeSelectedGraphs();
    });
    add(kRemoveChannel, "Remove channel", eKEY_GRAPH_LOG_DELETE_PLOT, hasGraphs);
    m_menu.AppendSeparator();
    add(kMoveUp, "Move up", eKEY_GRAPH_LOG_MOVE_SELECTION_UP, graph > 0 && tab.isGraph(graph),
        [&tab, graph] { tab.swapGraphs(graph - 1); });
    add(kMoveDown, "Move down", eKEY_GRAPH_LOG_MOVE_SELECTION_DOWN, tab.isGraph(graph + 1),
        [&tab, graph] { tab.swapGraphs(graph); });
}

void eGraphContextMenu::addDisplayItems()
{
    const int width = theGraphDisplay.lineWidth;
    add(kToggleLineStyle, "Toggle line style", eKEY_GRAPH_LOG_TOGGLE_DOTS);
    add(kIncreaseLineWidth, "Increase line width", eKEY_GRAPH_LOG_INCREASE_LINE, width < eGraphDisplay::kMaxLineWidth);
    add(kDecreaseLineWidth, "Decrease line width", eKEY_GRAPH_LOG_DECREASE_LINE, width > eGraphDisplay::kMinLineWidth);
    add(kToggleGrid, "Toggle grid", eKEY_GRAPH_LOG_TOGGLE_GRID);
    m_menu.Check(kToggleGrid, theGraphDisplay.drawGrid);
}

void eGraphContextMenu::addValueItems(int bookmark)
{
    const bool hasGraphs = !m_window.activeTab()->graphs.empty();
    const bool canSearch = hasGraphs && theLogStore.fileCount() > 0;

    add(kToggleAutoscale, "Toggle autoscale", eKEY_GRAPH_LOG_TOGGLE_AUTOSCALE, hasGraphs);
    add(kAutoscaleAll, "Toggle autoscale for all axes", eKEY_GRAPH_LOG_TOGGLE_AUTOSCALE_ALL, hasGraphs);
    add(kFitYAxis, "Fit Y-Axis", eKEY_GRAPH_LOG_AXIS_FIT_Y);
    add(kFitAllYAxes, "Fit All Y-Axes", eKEY_GRAPH_LOG_AXIS_FIT_ALL_Y);
    add(kToggleHide, "Toggle hide", eKEY_GRAPH_LOG_HIDE_PLOT, hasGraphs);
    m_menu.AppendSeparator();
    add(kFindMinimum, "Find minimal value", eKEY_GRAPH_LOG_FIND_MIN, canSearch);
    add(kFindMaximum, "Find maximal value", eKEY_GRAPH_LOG_FIND_MAX, canSearch);
    m_menu.AppendSeparator();
    add(kAddBookmark, "Add bookmark", eKEY_GRAPH_LOG_ADD_BOOKMARK);
    add(kEditBookmark, "Edit bookmark", eKEY_NONE, bookmark >= 0,
        [bookmark] { editStoredBookmark(mainWindow(), bookmark); });
    add(kDeleteBookmark, "Delete bookmark", eKEY_NONE, bookmark >= 0,
        [bookmark] { theLogStore.deleteBookmark(bookmark); });
    m_menu.AppendSeparator();
    add(kChannelProperties, "Channel properties", eKEY_GRAPH_LOG_PROPERTIES, hasGraphs);
    add(kAxisProperties, "Axis properties", eKEY_GRAPH_LOG_AXIS_PROPERTIES, hasGraphs);
}

void eGraphContextMenu::show()
{
    eGraphContainer& canvas = m_window.canvas();
    if (canvas.activeDrawer()->selectedGraph() == eGraphLogDrawer::kNone)
        return;
    if (const std::optional<int> choice = popupMenuChoice(canvas, m_menu))
        run(*choice);
}

void eGraphContextMenu::run(int id)
{
    if (const auto command = m_commands.find(id); command != m_commands.end())
        command->second();
}
