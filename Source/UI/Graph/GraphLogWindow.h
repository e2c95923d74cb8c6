// The pane "Graph Log": tool bar, graph tabs, canvas and scroll bar. Its cursor is the program's cursor.
//
// Positions are on its x axis: ticks, or while laps are compared ticks or tenths of a metre from the laps' starts.
// A pane that depends on the selection adds `eChange::Selection` to its rebuild triggers.
#pragma once

#include "Engine/Channels/ChannelId.h"
#include "UI/Graph/LogUserWindow.h"
#include "UI/Graph/Paint/GraphView.h"
#include "UI/Graph/StatusTexts.h"
#include "UI/Keys/Keys.h"
#include "UI/Theme/WheelSteps.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class eGraphContainer;
class eGraphNavigator;
class eGraphTab;
class eHeartbeat;
class ePlaybackClock;
class wxGenericStaticText;
class wxScrollBar;
struct eGraphJump;

enum class eGraphLogRole {
    Main,      ///< the pane on the desktops, which becomes `theGraphLogWindow`
    Embedded,  ///< a part of another window: the same tabs, a view of its own, no caption and no tool bar
};

/// It repaints by itself after every operation. An embedded one has a heartbeat of its own.
class eGraphLogWindow : public eLogUserWindow {
public:
    static constexpr int kNone = -1;

    explicit eGraphLogWindow(wxWindow* parent, eGraphLogRole role = eGraphLogRole::Main);
    ~eGraphLogWindow() override;

    /// From 0 to the length of the x axis, also while the store has no cursor.
    [[nodiscard]] double cursor() const;
    [[nodiscard]] std::optional<eGraphSelection> selection() const;

    /// Pixels for each unit of the x axis.
    [[nodiscard]] double zoom() const;

    /// None while there are no tabs.
    [[nodiscard]] eGraphTab* activeTab();

    /// Puts the cursor exactly there and drops the selection. The view moves only if the position is outside it.
    /// Sends `eChange::CursorJump`.
    void setCursorPosition(double position);

    /// A step is two pixels; with `scrollOnly` the view moves instead, by ten pixels a step.
    void moveCursor(int steps, bool scrollOnly, bool extendSelection);

    /// View and cursor.
    void scrollToStart();

    /// The scroll position stays.
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void zoomToSelection();

    /// From the start of lap `a`, over the length of the longer lap. The cursor stays.
    void zoomToLaps(int a, int b = kNone);

    // These fill the view with their target, put the cursor two seconds behind it and send `eChange::CursorJump`.
    // They do nothing for a target that does not exist.

    void zoomToLap(int lap);
    void zoomToLogFile(int file);
    void zoomToOutLap(int file);
    void zoomToInLap(int file);

    /// Of the base lap; only while laps are compared.
    void zoomToSections(int first, int last = kNone);

    /// Others may as well call `setPlaybackRunning`: the tool follows.
    void togglePlayback();

    /// Within the view, of the active tab's current channel.
    void findExtreme(bool minimum);

    /// Does what the action's key does.
    void perform(eKey action, bool extendSelection = false);

    /// Skips an event that is not for the graph log.
    void handleShortcutKey(wxKeyEvent& event);
    void onForwardedKey(wxKeyEvent& event) { handleShortcutKey(event); }

    /// Brings scroll bar, texts and picture in line with the state. Costs next to nothing when they are.
    void updateDisplay();

    [[nodiscard]] eGraphContainer& canvas() const { return *m_canvas; }
    [[nodiscard]] eGraphNavigator& navigator() const { return *m_navigator; }

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;
    void applyColourScheme() override;
    [[nodiscard]] bool wantsEveryTick() const override { return true; }

private:
    void rebuild(eChangeSet) override;
    void onChange(eChange change) override;
    void onTick() override;

    void buildToolbar();
    void updateToolbar();
    wxGenericStaticText* addToolText(int width, const wxString& longestText);
    void onMoreCommands();
    void onCharHook(wxKeyEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void onScroll(wxScrollEvent& event);
    void onGraphsScroll(wxScrollEvent& event);
    void updateGraphsScrollBar();

    /// The canvas's height that shows the active tab's lowest graph whole, with the strip and the rulers.
    [[nodiscard]] int leastCanvasHeight();

    /// Scrolls the graphs, where they scroll, so that a graph that keys have made the current one is in sight.
    void keepCurrentGraphInSight();

    void jump(const std::optional<eGraphJump>& target);
    [[nodiscard]] bool drivesPlayback() const;

    /// Shows the compared laps whole where they are new to the desktop in view, or where the pane shows more than a
    /// comparison may. True when it has. `pickedInView`: the laps have just been picked with this desktop in view.
    [[nodiscard]] bool showComparedLapsWhole(bool pickedInView);

    /// On the desktop in view, once no laps are compared, the view that it had before they were picked.
    void giveBackViewBeforeComparison();

    /// Whether the compared laps are still to be shown whole on the desktop in view; from now on they count as shown
    /// there. Only the main graph log shows them on its own, and on each desktop once: the zoom that a desktop gives
    /// back when it is shown again is the user's, unless it dates from before the laps were picked.
    [[nodiscard]] bool comparisonIsNewHere();

    /// Tells the desktop in view apart from every other of the run.
    [[nodiscard]] static int shownDesktopSerial();

    /// A view that a hidden pane is asked for is also taken again once the pane is shown: it had no size of its own
    /// to fit it to, and its desktop gives it back the zoom that it had when that was hidden.
    void showAlsoWhenShown(std::function<void()> show);

    std::unique_ptr<eGraphNavigator> m_navigator;
    std::function<void()> m_whenShown;

    /// Where the compared laps were first shown whole on a desktop: the view that the desktop had before, and the
    /// zoom that showed them. The view comes back when the comparison ends, unless the user has zoomed since.
    struct eViewBeforeComparison {
        int desktop = 0;
        std::optional<double> zoom;  ///< none for a view of the whole log
        double scrollPosition = 0;
        double comparisonZoom = 0;
    };

    /// The compared laps, from the broadcast that tells of their pick on, and the desktops on which this graph log
    /// has shown them since; none while no laps are compared.
    struct eShownComparison {
        std::pair<int, int> laps;
        std::vector<int> desktops;
    };
    std::optional<eShownComparison> m_shownComparison;
    std::vector<eViewBeforeComparison> m_viewsBeforeComparison;
    std::unique_ptr<ePlaybackClock> m_playbackClock;
    std::unique_ptr<eHeartbeat> m_ownHeartbeat;
    std::optional<eGraphSelection> m_announcedSelection;
    eWheelSteps m_wheel;

    eGraphContainer* m_canvas = nullptr;
    wxScrollBar* m_scrollBar = nullptr;
    wxScrollBar* m_graphsScrollBar = nullptr;  ///< up and down, for graphs too high for the canvas
    int m_shownCurrentGraph = kNone;
    int m_laidOutLeast = 0;  ///< the canvas's least height when the pane was last laid out for it

    // None in an embedded graph log.
    wxGenericStaticText* m_zoomLabel = nullptr;
    wxGenericStaticText* m_statusText1 = nullptr;
    wxGenericStaticText* m_statusText2 = nullptr;

    // What the tool bar shows; none before it first shows anything. Every heartbeat compares, and a text is built
    // only when its value has changed.
    std::optional<eStatusValues> m_shownStatus;
    std::optional<double> m_shownZoom;
    std::optional<bool> m_shownPlaying;
    std::optional<bool> m_shownAxisTool;
};

/// None while no desktop has a graph log.
inline eGraphLogWindow* theGraphLogWindow = nullptr;

/// Adds a graph with the channel to the main graph log's active tab, unless that shows it already.
void addChannelToGraphLog(eChannelId id);
