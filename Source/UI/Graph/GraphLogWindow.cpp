#include "UI/Graph/GraphLogWindow.h"

#include "Engine/Base/Options.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/Heartbeat.h"
#include "UI/Panes/TabWindow.h"
#include "UI/Theme/Colours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/generic/stattextg.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>

namespace {

constexpr int kThumbSize = 100;
constexpr int kScrollPage = 50;
constexpr double kPixelsPerScrollStep = 10;

constexpr int kSavedZoomDecimals = 6;
constexpr double kLeastSavedZoom = 0.001;
constexpr double kGreatestSavedZoom = 1000;

/// The graph log in which the running playback was started, if it was in one.
const eGraphLogWindow* thePlaybackOwner = nullptr;

}  // namespace

eGraphLogWindow::eGraphLogWindow(wxWindow* parent, eGraphLogRole role)
    : eLogUserWindow(parent), m_navigator(std::make_unique<eGraphNavigator>()),
      m_playbackClock(std::make_unique<ePlaybackClock>())
{
    if (role == eGraphLogRole::Main) {
        theGraphLogWindow = this;
        // The whole log, until the pane's settings or the user place the view; the window that embeds a graph log
        // places that one's.
        m_navigator->setFitsWholeAxis(true);
        createCaption("Graph Log", "graphLog");
        buildToolbar();
    } else {
        m_ownHeartbeat = std::make_unique<eHeartbeat>([this] {
            if (!isProgressRunning())
                tick();
        });
    }

    m_canvas = new eGraphContainer(*this);
    m_scrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL, wxDefaultValidator,
                                  "scrollBar");
    m_scrollBar->SetScrollbar(0, kThumbSize, truncateToInt(eGraphView::kScrollRange) + kThumbSize, kScrollPage);
    m_graphsScrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                        wxDefaultValidator, "graphsScrollBar");
    m_graphsScrollBar->Hide();
    addBar(&m_canvas->tabs().row());
    setContent(m_canvas);
    // The graphs' own scroll bar stands right of the canvas, shown only while they are too high for it.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    GetSizer()->Detach(m_canvas);
    row->Add(m_canvas, wxSizerFlags(1).Expand());
    row->Add(m_graphsScrollBar, wxSizerFlags().Expand());
    GetSizer()->Add(row, wxSizerFlags(1).Expand());
    addBar(m_scrollBar);
    Layout();
    // In a low pane the tools, the tabs and the scroll bars leave the canvas room for a graph, its strip and its
    // ruler, and the whole scrolls where the pane has not even that.
    if (role == eGraphLogRole::Main)
        scrollBelowCaption([this] { return leastCanvasHeight(); });

    Bind(wxEVT_CHAR_HOOK, &eGraphLogWindow::onCharHook, this);
    for (wxWindow* window : std::initializer_list<wxWindow*>{this, m_canvas, m_scrollBar})
        window->Bind(wxEVT_MOUSEWHEEL, &eGraphLogWindow::onMouseWheel, this);
    for (const auto& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        m_scrollBar->Bind(type, &eGraphLogWindow::onScroll, this);
    for (const auto& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        m_graphsScrollBar->Bind(type, &eGraphLogWindow::onGraphsScroll, this);
    updateDisplay();
}

eGraphLogWindow::~eGraphLogWindow()
{
    if (theGraphLogWindow == this)
        theGraphLogWindow = nullptr;
    if (thePlaybackOwner == this)
        thePlaybackOwner = nullptr;

    // Other panes must not go on showing a selection that is gone.
    if (m_announcedSelection)
        theBroadcast.send(eChange::Selection);

    // They refer to the members, which go before the base class would destroy them.
    m_canvas->tabs().row().Destroy();
    m_canvas->Destroy();
}

double eGraphLogWindow::cursor() const
{
    return m_navigator->cursor();
}

std::optional<eGraphSelection> eGraphLogWindow::selection() const
{
    return m_navigator->selection();
}

double eGraphLogWindow::zoom() const
{
    return m_navigator->zoom();
}

eGraphTab* eGraphLogWindow::activeTab()
{
    const eGraphLogDrawer* drawer = m_canvas->activeDrawer();
    return drawer ? &drawer->tab() : nullptr;
}

void addChannelToGraphLog(eChannelId id)
{
    if (eGraphLogDrawer* drawer = theGraphLogWindow ? theGraphLogWindow->canvas().activeDrawer() : nullptr)
        drawer->addChannelIfAbsent(id);
}

// Moving the view and the cursor

void eGraphLogWindow::setCursorPosition(double position)
{
    m_navigator->showPosition(position);
    theBroadcast.send(eChange::CursorJump);
    updateDisplay();
}

void eGraphLogWindow::moveCursor(int steps, bool scrollOnly, bool extendSelection)
{
    if (isLiveLogging())
        return;
    if (scrollOnly)
        m_navigator->scrollByPixels(steps * kPixelsPerScrollStep);
    else
        m_navigator->moveCursorBy(steps, extendSelection);
    updateDisplay();
}

void eGraphLogWindow::scrollToStart()
{
    perform(eKEY_GRAPH_LOG_SET_AT_START);
}

void eGraphLogWindow::setZoom(double zoom)
{
    m_navigator->setZoom(zoom);
    updateDisplay();
}

void eGraphLogWindow::zoomIn()
{
    perform(eKEY_GRAPH_LOG_ZOOM_IN);
}

void eGraphLogWindow::zoomOut()
{
    perform(eKEY_GRAPH_LOG_ZOOM_OUT);
}

void eGraphLogWindow::zoomToSelection()
{
    perform(eKEY_GRAPH_LOG_ZOOM_EXTENTS);
}

void eGraphLogWindow::zoomToLaps(int a, int b)
{
    if (const std::optional<eAxisRange> range = rangeOfLaps(a, b))
        showAlsoWhenShown([this, range = *range] { m_navigator->zoomToRange(range); });
    updateDisplay();
}

void eGraphLogWindow::jump(const std::optional<eGraphJump>& target)
{
    if (!target)
        return;
    showAlsoWhenShown([this, target = *target] { m_navigator->jump(target); });
    theBroadcast.send(eChange::CursorJump);
    updateDisplay();
}

void eGraphLogWindow::showAlsoWhenShown(std::function<void()> show)
{
    show();
    if (IsShownOnScreen() && m_canvas->view().hasPlot())
        m_whenShown = nullptr;
    else
        m_whenShown = std::move(show);
}

void eGraphLogWindow::zoomToLap(int lap)
{
    jump(jumpToLap(lap));
}

void eGraphLogWindow::zoomToLogFile(int file)
{
    jump(jumpToLogFile(file));
}

void eGraphLogWindow::zoomToOutLap(int file)
{
    jump(jumpToOutLap(file));
}

void eGraphLogWindow::zoomToInLap(int file)
{
    jump(jumpToInLap(file));
}

void eGraphLogWindow::zoomToSections(int first, int last)
{
    jump(jumpToSections(first, last));
}

void eGraphLogWindow::findExtreme(bool minimum)
{
    const eGraphTab* tab = activeTab();
    if (!tab)
        return;
    const eGraphView view = m_navigator->view();
    const eChannelExtremes found = tab->channelExtremes(tab->current, view.firstVisibleTick(), view.lastVisibleTick());
    if (found.found())
        setCursorPosition(minimum ? found.minX : found.maxX);
}

void eGraphLogWindow::onMouseWheel(wxMouseEvent& event)
{
    if (!theOptions.optionValue(eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL))
        return;
    if (const int direction = m_wheel.stepOf(event))
        perform(direction > 0 ? eKEY_GRAPH_LOG_ZOOM_IN : eKEY_GRAPH_LOG_ZOOM_OUT);
}

void eGraphLogWindow::onScroll(wxScrollEvent& event)
{
    m_navigator->setScrollPosition(event.GetPosition());
    m_navigator->keepCursorInView();
    updateDisplay();
}

void eGraphLogWindow::onGraphsScroll(wxScrollEvent& event)
{
    m_navigator->setGraphsOffset(event.GetPosition());
    updateDisplay();
}

// Playback and upkeep

void eGraphLogWindow::togglePlayback()
{
    setPlaybackRunning(!theLogStore.playing);
    thePlaybackOwner = theLogStore.playing ? this : nullptr;
}

bool eGraphLogWindow::drivesPlayback() const
{
    const eGraphLogWindow* driver = thePlaybackOwner ? thePlaybackOwner : theGraphLogWindow;
    return theLogStore.playing && (!driver || driver == this);
}

void eGraphLogWindow::onChange(eChange change)
{
    if (change == eChange::Laps) {
        const std::pair laps{theLogStore.baseLap, theLogStore.comparedLap};
        if (!theLogStore.lapComparisonActive)
            m_shownComparison.reset();
        else if (!m_shownComparison || m_shownComparison->laps != laps)
            m_shownComparison = eShownComparison{.laps = laps, .desktops = {}};
        // Picked while in view, the laps are shown at once: a zoom that follows is the user's.
        if (showComparedLapsWhole(true))
            updateDisplay();
        if (!theLogStore.lapComparisonActive && IsShownOnScreen()) {
            giveBackViewBeforeComparison();
            updateDisplay();
        }
    }
    if (change == eChange::Store)
        m_navigator->requestCursorResync();
    if (change == eChange::Playback) {
        thePlaybackOwner = nullptr;
        m_playbackClock->reset();
    }
}

void eGraphLogWindow::onTick()
{
    if (IsShownOnScreen() && m_canvas->view().hasPlot()) {
        if (m_whenShown)
            std::exchange(m_whenShown, nullptr)();
        (void)showComparedLapsWhole(false);
        giveBackViewBeforeComparison();
        // A log opened since, or a size that the pane had not yet when its view was fitted.
        (void)m_navigator->refitWholeAxis();
    }
    m_navigator->settleCursor();
    if (drivesPlayback() && !m_navigator->play(m_playbackClock->step()))
        setPlaybackRunning(false);

    if (std::exchange(m_announcedSelection, selection()) != selection())
        theBroadcast.send(eChange::Selection);
    updateDisplay();
}

bool eGraphLogWindow::showComparedLapsWhole(bool pickedInView)
{
    if (!theLogStore.lapComparisonActive || !IsShownOnScreen() || !m_canvas->view().hasPlot())
        return false;
    // Laps newly picked for comparison, and a comparison that the pane showed more of than a comparison may.
    if (!comparisonIsNewHere() && zoom() >= eGraphNavigator::kMinComparisonZoom)
        return false;
    const std::optional<eAxisRange> range = rangeOfLaps(theLogStore.baseLap, theLogStore.comparedLap);
    if (!range)
        return false;
    const int here = shownDesktopSerial();
    auto before = std::ranges::find(m_viewsBeforeComparison, here, &eViewBeforeComparison::desktop);
    if (before == m_viewsBeforeComparison.end() && theGraphLogWindow == this) {
        // A desktop just shown has the place in the log that the one before it left; its own zoom comes back over
        // the log's end, as the pane's settings give it.
        const eViewBeforeComparison view{
            .desktop = here,
            .zoom = m_navigator->fitsWholeAxis() ? std::nullopt : std::optional(zoom()),
            .scrollPosition = pickedInView ? m_navigator->scrollPosition() : eGraphView::kScrollRange,
        };
        before = m_viewsBeforeComparison.insert(m_viewsBeforeComparison.end(), view);
    }
    m_navigator->zoomToRange(*range);
    if (before != m_viewsBeforeComparison.end())
        before->comparisonZoom = zoom();
    return true;
}

void eGraphLogWindow::giveBackViewBeforeComparison()
{
    if (theLogStore.lapComparisonActive)
        return;
    const auto before =
        std::ranges::find(m_viewsBeforeComparison, shownDesktopSerial(), &eViewBeforeComparison::desktop);
    if (before == m_viewsBeforeComparison.end())
        return;
    // The zoom comes back from the desktop's settings rounded to the decimals that they keep.
    constexpr double kSameZoom = 1e-4;
    if (std::abs(zoom() / before->comparisonZoom - 1) < kSameZoom) {
        if (!before->zoom) {
            m_navigator->setFitsWholeAxis(true);
        } else {
            m_navigator->setScrollPosition(before->scrollPosition);
            m_navigator->setZoom(*before->zoom);
        }
    }
    m_viewsBeforeComparison.erase(before);
}

int eGraphLogWindow::shownDesktopSerial()
{
    const eDesktopNode* desktop = theContainerWindow ? theContainerWindow->grid().currentDesktop() : nullptr;
    return desktop ? desktop->serial : 0;
}

bool eGraphLogWindow::comparisonIsNewHere()
{
    if (theGraphLogWindow != this || !m_shownComparison)
        return false;
    const int here = shownDesktopSerial();
    std::vector<int>& shown = m_shownComparison->desktops;
    if (std::ranges::find(shown, here) != shown.end())
        return false;
    shown.push_back(here);
    return true;
}

void eGraphLogWindow::updateDisplay()
{
    const int thumb = truncateToInt(m_navigator->scrollPosition());
    if (m_scrollBar->GetThumbPosition() != thumb)
        m_scrollBar->SetThumbPosition(thumb);
    keepCurrentGraphInSight();
    updateGraphsScrollBar();
    // The canvas's least height follows its pictures: the pane makes room for it after one has changed it.
    if (const int least = m_canvas->painter().leastHeight(); std::exchange(m_laidOutLeast, least) != least)
        followLeastContentHeight();
    if (m_zoomLabel)
        updateToolbar();
    m_canvas->refreshIfChanged();
}

int eGraphLogWindow::leastCanvasHeight()
{
    const eGraphLogDrawer* drawer = m_canvas->activeDrawer();
    if (!drawer)
        return 0;
    const eGraphView view = m_canvas->view();
    eGraphTab tab = drawer->tab();
    return ::leastCanvasHeight(view, layoutGraphs(tab, view));
}

void eGraphLogWindow::keepCurrentGraphInSight()
{
    const eGraphTab* tab = activeTab();
    const int current = tab ? tab->current.graph : kNone;
    if (std::exchange(m_shownCurrentGraph, current) == current || !tab || !tab->isGraph(current) ||
        m_canvas->painter().graphsOverflow() == 0)
        return;
    const eGraphView view = m_canvas->view();
    eGraphTab laidOut = *tab;
    layoutGraphs(laidOut, view);
    const wxRect area = graphsArea(view);
    const wxRect shown = graphRect(laidOut, view, current);
    if (shown.y < area.y)
        m_navigator->setGraphsOffset(laidOut.scrolledBy - (area.y - shown.y));
    else if (shown.GetBottom() > area.GetBottom())
        m_navigator->setGraphsOffset(laidOut.scrolledBy +
                                     std::min(shown.GetBottom() - area.GetBottom(), shown.y - area.y));
}

void eGraphLogWindow::updateGraphsScrollBar()
{
    // As far as the graphs of the last picture reach: a change of them is painted first, and then followed here.
    const int overflow = m_canvas->painter().graphsOverflow();
    if (m_navigator->graphsOffset() > overflow)
        m_navigator->setGraphsOffset(overflow);
    if (const bool shown = overflow > 0; m_graphsScrollBar->IsShown() != shown) {
        m_graphsScrollBar->Show(shown);
        Layout();
    }
    if (overflow == 0)
        return;
    const int page = std::max(graphsArea(m_canvas->view()).height, 1);
    const int offset = m_navigator->graphsOffset();
    if (m_graphsScrollBar->GetThumbPosition() != offset || m_graphsScrollBar->GetThumbSize() != page ||
        m_graphsScrollBar->GetRange() != page + overflow)
        m_graphsScrollBar->SetScrollbar(offset, page, page + overflow, page);
}

// Settings

void eGraphLogWindow::saveSettings(ePaneSettings& settings) const
{
    // A view that shows the whole log keeps doing so, whatever the log's length when it is next loaded. The map may
    // hold the zoom of an earlier save (the desktop's node keeps what the pane last wrote), which is dropped.
    if (m_navigator->fitsWholeAxis())
        settings.remove("zoom");
    else
        settings.setDouble("zoom", zoom(), kSavedZoomDecimals);
    settings.setString("activeTab", m_canvas->tabs().activeTabName());
}

void eGraphLogWindow::loadSettings(const ePaneSettings& settings)
{
    // Without a zoom of its own the pane shows the whole log until its view is moved, not the zoom that the desktop
    // shown before left it at, nor a second at the log's end.
    const double saved = settings.getDouble("zoom", std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(saved))
        m_navigator->setFitsWholeAxis(true);
    else if (saved >= kLeastSavedZoom && saved <= kGreatestSavedZoom) {
        // Over the log's end, as when the pane is made, rather than about the middle of the whole log.
        if (m_navigator->fitsWholeAxis())
            m_navigator->setScrollPosition(eGraphView::kScrollRange);
        m_navigator->setZoom(saved);
    }
    m_canvas->tabs().setActiveTabName(settings.getString("activeTab"));
    m_navigator->requestCursorResync();
    requestRebuild();
}

void eGraphLogWindow::rebuild(eChangeSet)
{
    updateDisplay();
}

void eGraphLogWindow::applyColourScheme()
{
    eLogUserWindow::applyColourScheme();
    for (wxGenericStaticText* text : {m_zoomLabel, m_statusText1, m_statusText2}) {
        if (text) {
            text->SetOwnBackgroundColour(kToolBarBackground());
            text->SetOwnForegroundColour(kTextColour());
            text->Refresh();
        }
    }
    m_canvas->tabs().row().refreshAll();
}
