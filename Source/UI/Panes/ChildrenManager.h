// Ties the panes together: which are on view and which is active, the heartbeat, the favourites, and the lists that
// outlive any one pane.
#pragma once

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Bytes.h"
#include "Engine/Graph/GraphTab.h"
#include "UI/Panes/PaneSettings.h"

#include <array>
#include <functional>
#include <optional>

#include <wx/defs.h>

class eFileBatch;

class eContainerPane;
class eHeartbeat;
class ePaneKeys;
struct eAlarmLabels;

class eChildrenManager {
public:
    static constexpr std::size_t kCustomGroupCount = 3;

    eChildrenManager();
    ~eChildrenManager();

    // The layout file stores these three.
    std::vector<std::unique_ptr<eGraphTab>> graphLists;  ///< the graph log's tabs, in order
    std::array<std::vector<eChannelRef>, kCustomGroupCount> customGroupChannels;
    std::map<wxString, wxString> channelSimulatorValues;

    wxString layoutPath;  ///< of the open project

    /// Gets the alarm labels at the start of every cycle.
    std::function<void(const eAlarmLabels&)> showAlarmLabels;

    /// Starts the heartbeat and the pane keys. The container window does so.
    void init();

    /// Stops them and destroys all desktops. The frame does so when it closes, before it destroys anything else.
    void shutdown();

    /// Back to the state at the program's start.
    void reset();

    /// One cycle of the heartbeat. Does nothing inside another, or while a progress dialog is open.
    void onTimer();

    // The layout file. Both leave full-size mode.

    /// Replaces the file whole or not at all. Tells the user nothing: callers follow up with `showSaveError`.
    [[nodiscard]] bool saveLayout(const wxString& path);

    /// The same as a file of the batch, written when the batch is.
    [[nodiscard]] bool saveLayout(eFileBatch& files, const wxString& path);

    /// True when the file holds what `saveLayout` would write, but for the sizes in pixels that the screen gave the
    /// desktops and their panes (the arrangement is in their proportions), for which desktop and graph tab are in
    /// front, and for the graph log's zoom.
    [[nodiscard]] bool layoutFileHolds(const wxString& path);

    /// Replaces all desktops and their panes at once, so no pane may call it. A file that is no layout changes nothing.
    bool loadLayout(const wxString& path, bool showErrors);

    // Live panes: the side panel's when it is shown, and those of the current desktop

    [[nodiscard]] const std::vector<eContainerPane*>& livePanes() const { return m_livePanes; }
    [[nodiscard]] bool isLive(const eContainerPane* pane) const;
    void registerPane(eContainerPane& pane);
    void unregisterPane(eContainerPane& pane);
    void forgetAllPanes();

    [[nodiscard]] eContainerPane* activePane() const;
    void setActivePane(eContainerPane* pane);

    /// Gives the active pane the focus again.
    void reactivateActivePane();

    /// Of the current desktop.
    [[nodiscard]] eContainerPane* firstPane() const;

    /// These leave full-size mode. Cycling runs through the desktop's panes and then the side panel's.
    void cyclePanes(int step);
    void activateNextPane() { cyclePanes(1); }
    void activatePreviousPane() { cyclePanes(-1); }

    /// False when there is no pane that way.
    bool focusNeighbourPane(wxDirection direction);

    void duplicateActivePane();

    // Every pane of every desktop, and the side panel's

    [[nodiscard]] std::vector<eContainerPane*> collectAllPanes() const;

    /// The grid and the desktop tabs too.
    void applyColourSchemeToAll();
    void forwardUndoRedo();

    // Favourites, which live in `theFavouritePanes`. A change repaints the stars and tells the frame.

    [[nodiscard]] std::vector<ePaneSpec> favourites() const;
    [[nodiscard]] bool isFavourite(const ePaneSpec& spec) const;
    /// Tells the user instead when there are `kMaxFavouritePanes` already, which is all that config.xml may hold.
    void addFavourite(const ePaneSpec& spec);
    void removeFavourite(const ePaneSpec& spec);

    // The graph log's tabs. A tab that is not in the list changes nothing.

    eGraphTab& addGraphList(std::unique_ptr<eGraphTab> tab);
    eGraphTab& insertGraphList(std::unique_ptr<eGraphTab> tab, int index);
    std::unique_ptr<eGraphTab> removeGraphList(const eGraphTab& tab);
    void moveGraphListUp(const eGraphTab& tab);
    void moveGraphListDown(const eGraphTab& tab);
    void clearGraphLists() { graphLists.clear(); }

    /// Regroups the axes of the graphs that show the channel, after its definition has changed.
    void invalidateGraphsUsingChannel(eChannelId id);

    /// Binds the graphs and the custom groups afresh by name, after a layout was read. They follow
    /// `eChange::ChannelReferences` by themselves, before any pane hears of it.
    void resolveLoadedReferences();

private:
    /// The layout file as `saveLayout` writes it; none without the window.
    [[nodiscard]] std::optional<eBytes> layoutBytes();

    void refreshChannelReferences();
    void refreshFavouriteMarks();
    void tickPanes();

    std::vector<eContainerPane*> m_livePanes;
    std::unique_ptr<eHeartbeat> m_heartbeat;
    std::unique_ptr<ePaneKeys> m_keys;
    eSubscription m_subscription;
    int m_tickPhase = 0;
    bool m_tickInProgress = false;
    bool m_activating = false;
};

extern eChildrenManager theChildrenManager;
