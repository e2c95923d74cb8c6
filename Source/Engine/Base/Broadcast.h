// Tells whoever is interested that shared data has changed, without the sender knowing them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

enum class eChange {
    LoadStarting,       ///< A log is about to be stored: playback and live logging stop.
    Store,              ///< Samples were added, moved, recomputed or freed: kept readers are stale.
    ChannelReferences,  ///< The registry, the aliases or the math channels changed: references resolve again.
    ChannelSettings,    ///< A channel's colour, range, filter or alarm changed.
    Palette,            ///< The graph colours changed.
    Laps,               ///< Laps, exclusions, the comparison or the reference track changed.
    TrackMap,           ///< Only what the track map shows has changed.
    Project,            ///< The project's list of logs changed.
    Bookmarks,
    Desktop,     ///< Another desktop has come on view.
    Selection,   ///< The graph log's selection changed. Sent at most once a heartbeat.
    CursorJump,  ///< The user put the cursor somewhere else: a video seeks.
    Playback,    ///< Playback has started or stopped.
};

/// Keeps a listener subscribed for as long as it lives.
using eSubscription = std::shared_ptr<void>;

class eBroadcast {
public:
    using Listener = std::function<void(eChange)>;

    [[nodiscard]] eSubscription subscribe(Listener listener);

    /// Calls the listeners in the order they subscribed. They may subscribe, unsubscribe and send meanwhile.
    void send(eChange change);

private:
    std::vector<std::weak_ptr<Listener>> m_listeners;
};

extern eBroadcast theBroadcast;

inline void refreshTrackWindow()
{
    theBroadcast.send(eChange::TrackMap);
}

inline void refreshProjectView()
{
    theBroadcast.send(eChange::Project);
}

inline void refreshBookmarkOverview()
{
    theBroadcast.send(eChange::Bookmarks);
}
