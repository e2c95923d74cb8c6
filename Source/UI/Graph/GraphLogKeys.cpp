// The graph log's shortcut actions.
#include "Engine/Base/ProjectType.h"
#include "Engine/Graph/BaseLapAxis.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphDialogs.h"
#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Keys/KeyBindings.h"

namespace {

constexpr int kLargeStep = 10;

struct eTarget {
    eGraphLogWindow& window;
    eGraphNavigator& navigator;
    eGraphLogDrawer& drawer;
    eGraphTab& tab;
    bool extend;
};

struct eAction {
    eKey key;
    void (*run)(const eTarget&);
    bool shiftExtends = false;  ///< so it matches with Shift and without
};

void changeLineWidth(int step)
{
    int& width = theGraphDisplay.lineWidth;
    width = std::clamp(width + step, eGraphDisplay::kMinLineWidth, eGraphDisplay::kMaxLineWidth);
}

void cycleMarkerStyle(const eTarget&)
{
    eMarkerStyle& style = theGraphDisplay.markerStyle;
    style = static_cast<eMarkerStyle>((static_cast<int>(style) + 1) % eGraphDisplay::kMarkerStyleCount);
}

void toggleDistanceAxis(const eTarget&)
{
    if (theLogStore.lapComparisonActive && theDesktopType != eProjectType::Dyno)
        setXAxisMode(theLogStore.xAxisMode == eXAxisMode::Distance ? eXAxisMode::Time : eXAxisMode::Distance);
}

/// Of two actions on one key, the earlier runs.
constexpr eAction kActions[] = {
    {eKEY_GRAPH_LOG_TOGGLE_LOG, [](const eTarget& t) { t.window.togglePlayback(); }},
    {eKEY_GRAPH_LOG_ZOOM_IN, [](const eTarget& t) { t.navigator.zoomIn(); }},
    {eKEY_GRAPH_LOG_ZOOM_OUT, [](const eTarget& t) { t.navigator.zoomOut(); }},
    {eKEY_GRAPH_LOG_MOVE_RIGHT, [](const eTarget& t) { t.window.moveCursor(1, false, false); }},
    {eKEY_GRAPH_LOG_MOVE_LEFT, [](const eTarget& t) { t.window.moveCursor(-1, false, false); }},
    {eKEY_GRAPH_LOG_MOVE_RIGHT_BIG, [](const eTarget& t) { t.window.moveCursor(kLargeStep, false, false); }},
    {eKEY_GRAPH_LOG_MOVE_LEFT_BIG, [](const eTarget& t) { t.window.moveCursor(-kLargeStep, false, false); }},
    {eKEY_GRAPH_LOG_MOVE_RIGHT_BIG_SELECTION, [](const eTarget& t) { t.window.moveCursor(kLargeStep, false, true); }},
    {eKEY_GRAPH_LOG_MOVE_LEFT_BIG_SELECTION, [](const eTarget& t) { t.window.moveCursor(-kLargeStep, false, true); }},
    {eKEY_GRAPH_LOG_MOVE_SCREEN_RIGHT, [](const eTarget& t) { t.window.moveCursor(kLargeStep, true, false); }},
    {eKEY_GRAPH_LOG_MOVE_SCREEN_LEFT, [](const eTarget& t) { t.window.moveCursor(-kLargeStep, true, false); }},
    {eKEY_GRAPH_LOG_FIND_MIN, [](const eTarget& t) { t.window.findExtreme(true); }},
    {eKEY_GRAPH_LOG_FIND_MAX, [](const eTarget& t) { t.window.findExtreme(false); }},
    {eKEY_GRAPH_LOG_INCREASE_LINE, [](const eTarget&) { changeLineWidth(1); }},
    {eKEY_GRAPH_LOG_DECREASE_LINE, [](const eTarget&) { changeLineWidth(-1); }},
    {eKEY_GRAPH_LOG_ZOOM_100, [](const eTarget& t) { t.navigator.zoomTo(1); }},
    {eKEY_GRAPH_LOG_ZOOM_EXTENTS, [](const eTarget& t) { t.navigator.zoomToSelection(); }},
    {eKEY_GRAPH_LOG_SET_AT_START, [](const eTarget& t) { t.navigator.scrollToStart(); }},
    {eKEY_GRAPH_LOG_SET_AT_END, [](const eTarget& t) { t.navigator.scrollToEnd(); }},
    {eKEY_GRAPH_LOG_MOVE_SELECTION_UP, [](const eTarget& t) { t.tab.moveCurrentGraphUp(); }},
    {eKEY_GRAPH_LOG_MOVE_SELECTION_DOWN, [](const eTarget& t) { t.tab.moveCurrentGraphDown(); }},
    {eKEY_GRAPH_LOG_CHANGE_SELECTION_UP, [](const eTarget& t) { t.tab.selectPrevious(t.extend); }, true},
    {eKEY_GRAPH_LOG_CHANGE_SELECTION_DOWN, [](const eTarget& t) { t.tab.selectNext(t.extend); }, true},
    {eKEY_GRAPH_LOG_CHANGE_CHANNEL, [](const eTarget& t) { askToChangeChannel(t.tab); }},
    {eKEY_GRAPH_LOG_CREATE_GRAPH, [](const eTarget& t) { askToCreateGraph(t.tab, false); }},
    {eKEY_GRAPH_LOG_INSERT_GRAPH, [](const eTarget& t) { askToInsertChannels(t.tab); }},
    {eKEY_GRAPH_LOG_DELETE_PLOT, [](const eTarget& t) { t.tab.removeSelectedChannels(); }},
    {eKEY_GRAPH_LOG_DELETE_GRAPH, [](const eTarget& t) { t.tab.removeSelectedGraphs(); }},
    {eKEY_GRAPH_LOG_GROUP_SELECTION, [](const eTarget& t) { t.tab.groupSelection(); }},
    {eKEY_GRAPH_LOG_UNGROUP_SELECTION, [](const eTarget& t) { t.tab.ungroupSelection(); }},
    {eKEY_GRAPH_LOG_TOGGLE_AUTOSCALE, [](const eTarget& t) { t.tab.toggleAutoscale(); }},
    {eKEY_GRAPH_LOG_TOGGLE_AUTOSCALE_ALL, [](const eTarget& t) { t.drawer.toggleAutoscaleAll(); }},
    {eKEY_GRAPH_LOG_ADD_BOOKMARK, [](const eTarget& t) { askToAddBookmark(t.navigator); }},
    {eKEY_GRAPH_LOG_TOGGLE_DOTS, cycleMarkerStyle},
    {eKEY_GRAPH_LOG_TOGGLE_GRID, [](const eTarget&) { theGraphDisplay.drawGrid = !theGraphDisplay.drawGrid; }},
    {eKEY_GRAPH_LOG_TOGGLE_DISTANCE, toggleDistanceAxis},
    {eKEY_GRAPH_LOG_HIDE_PLOT, [](const eTarget& t) { t.tab.toggleHidden(); }},
    {eKEY_GRAPH_LOG_PROPERTIES, [](const eTarget& t) { showChannelProperties(t.tab); }},
    {eKEY_GRAPH_LOG_AXIS_PROPERTIES, [](const eTarget& t) { showAxisProperties(t.tab); }},
    {eKEY_GRAPH_LOG_AXIS_FIT_Y, [](const eTarget& t) { t.drawer.fitYAxis(t.navigator.view()); }},
    {eKEY_GRAPH_LOG_AXIS_FIT_ALL_Y, [](const eTarget& t) { t.drawer.fitAllYAxes(t.navigator.view()); }},
};

static_assert(std::size(kActions) == eKEY_GLOBAL_OPEN_LOG, "one entry for each of the graph log's actions");

}  // namespace

void eGraphLogWindow::perform(eKey action, bool extendSelection)
{
    const auto* entry = std::ranges::find(kActions, action, &eAction::key);
    if (entry == std::end(kActions))
        return;

    // Without tabs the view can still be moved; an edit then goes to a tab that nobody sees.
    eGraphTab noTab;
    eGraphLogDrawer noDrawer(noTab);
    eGraphLogDrawer* active = m_canvas->activeDrawer();
    eGraphLogDrawer& drawer = active ? *active : noDrawer;
    const double before = cursor();
    entry->run({*this, *m_navigator, drawer, drawer.tab(), extendSelection});
    if (cursor() != before)
        theBroadcast.send(eChange::CursorJump);
    updateDisplay();
}

void eGraphLogWindow::handleShortcutKey(wxKeyEvent& event)
{
    for (const eAction& action : kActions) {
        if (theKeyBindings.matches(action.key, event, false, false, action.shiftExtends))
            return perform(action.key, event.ShiftDown());
    }

    // Escape is left to a dialog around an embedded graph log while there is nothing to clear.
    const bool clears = eKeyChord::of(event) == eKeyChord{WXK_ESCAPE} && selection();
    event.Skip(!clears);
    if (clears) {
        m_navigator->clearSelection();
        updateDisplay();
    }
}

void eGraphLogWindow::onCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F1 || m_canvas->tabs().isRenaming())
        event.Skip();
    else
        handleShortcutKey(event);
}
